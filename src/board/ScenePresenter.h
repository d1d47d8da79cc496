#pragma once
// The board's presenter over the scene: every tovo record gets its own copy of the scene
// template "TovoInstance" (hidden, scale 1, under the template's parent), and ApplyTovo shows a
// record's view on its copy. Particles, numbers, sounds and windows are not drawn yet: those
// calls are taken and dropped until the board's presentation comes.

#include <vector>

#include "board/BoardPresenter.h"
#include "platform/scene/ObjectHandle.h"

namespace tovos {

namespace platform {
class Scene;
}  // namespace platform

class TovoBlock;

class ScenePresenter : public NullPresenter {
  public:
    // Finds the template "TovoInstance" in the scene; without it no copies are made (and the
    // records' objects stay -1).
    explicit ScenePresenter(platform::Scene& scene);

    int createTovoObject(int poolIndex) override;

    // Shows the record's view on its object: active flag, position, scale, sprite and alpha.
    void ApplyTovo(const TovoBlock& block);

    platform::ObjectHandle TovoObject(int object) const;
    bool HasTemplate() const { return m_template.isSet(); }

  private:
    platform::Scene& m_scene;
    platform::ObjectHandle m_template;
    std::vector<platform::ObjectHandle> m_tovoObjects;
};

}  // namespace tovos
