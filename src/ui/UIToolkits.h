#pragma once
// Helpers every window and screen uses: finding controls by name, registering button clicks,
// measuring controls in screen pixels (origin top-left, y downward) and playing the music.
// Every search includes inactive objects unless its name says otherwise.

#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Button.h"

namespace tovos {

namespace platform {
class MusicSource;
class UICamera;
}  // namespace platform

class UIToolkits {
  public:
    // Depth-first below parent in child order; the parent itself is not tested. Unset if absent.
    static platform::ObjectHandle FindChild(const platform::Scene& scene,
                                            platform::ObjectHandle parent, std::string_view name);
    // As FindChild, but inactive direct children are skipped with their subtrees.
    static platform::ObjectHandle FindChildCheckActive(const platform::Scene& scene,
                                                       platform::ObjectHandle parent,
                                                       std::string_view name);
    // FindChild, then that object's T (null if either is missing).
    template <class T>
    static T* FindComponent(const platform::Scene& scene, platform::ObjectHandle parent,
                            std::string_view name) {
        return platform::findComponent<T>(scene, parent, name);
    }
    // The first object below parent (not the parent) carrying a T.
    template <class T>
    static T* FindComponent(const platform::Scene& scene, platform::ObjectHandle parent) {
        return platform::findComponentBelow<T>(scene, parent);
    }
    // Appends the T of parent and of every object below it, in pre-order, one per object.
    template <class T>
    static void FindComponents(const platform::Scene& scene, platform::ObjectHandle parent,
                               std::vector<T*>& list) {
        platform::findComponents<T>(scene, parent, list);
    }

    // Makes the callback the button's only click handler. A missing object logs
    // " gameObject is null ." and answers false; an object without a button answers false.
    static bool AddChildComponentMouseClick(platform::Scene& scene, platform::ObjectHandle object,
                                            platform::ClickHandler callback);
    // FindChild, then as above; a missing child answers false without a log line.
    static bool AddChildComponentMouseClick(platform::Scene& scene, platform::ObjectHandle parent,
                                            std::string_view name, platform::ClickHandler callback);

    // The object's position in screen pixels, top-left origin; (0, 0) when the object or the UI
    // camera above it is missing.
    static platform::Vec2 GetUIObjectScreenPos(const platform::Scene& scene,
                                               platform::ObjectHandle object);
    // The object's screen rectangle, (x, y) its top-left corner: from its box collider when it
    // has one, otherwise from its widget and pivot. All zeros for a missing object.
    static platform::Rect GetUIObjectScreenRect(const platform::Scene& scene,
                                                platform::ObjectHandle object);

    // The music source of the scene object "MusicSource"; the application hands it over at
    // start-up. Without one the music calls do nothing.
    static void setMusicSource(platform::MusicSource* source) { mCurMusic = source; }
    // Starts the clip (looping as the source is set) unless it is empty or already playing.
    static void PlayMusic(std::string_view clip);
    static void StopMusic();
    static bool IsPlayingMusic();

  private:
    static const platform::UICamera* findCamera(const platform::Scene& scene,
                                                platform::ObjectHandle object);

    static inline platform::MusicSource* mCurMusic = nullptr;
};

}  // namespace tovos
