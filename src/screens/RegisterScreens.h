#pragma once
// Makes the screens' classes the windows of their names, so that every window the application
// frame or another screen creates by name is the screen itself.

namespace tovos {

class UIWindowManager;

void registerScreens(UIWindowManager& windows);

}  // namespace tovos
