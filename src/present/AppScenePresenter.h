#pragma once
// The board's scene presenter as the running game makes it: on the application's scene, with
// the particle files of its assets, the host's audio, the application's music source, the
// configuration's audio list and the player's sound switches. Meant for
// TovosApplicationOptions::makeScenePresenter.

#include <memory>

#include "app/BoardPresenter.h"

namespace tovos {

struct AppPlatform;

// The presenter; null (logged) when there is no application yet or the scene lacks an object
// the board needs, so the application falls back to showing nothing.
std::unique_ptr<BoardPresenter> makeAppScenePresenter(AppPlatform& platform);

}  // namespace tovos
