#pragma once
// The one-to-three-digit number on a stage button of the map. The stage number comes from the
// parent object's name ("Stage" followed by the number); it is drawn once, when the object first
// becomes active.

#include <string>

#include "platform/scene/Component.h"

namespace tovos {

class StageNumber : public platform::ClonableComponent<StageNumber> {
  public:
    std::string_view typeName() const override { return "StageNumber"; }

    // The stage read from the parent's name; 0 until drawn or when the name holds no number.
    int StageNum = 0;
    std::string SurName;
    int NumberInterval = 20;
    // Paths below this object of the ones, tens and hundreds sprites.
    std::string onesPath = "Ones";
    std::string tensPath = "Tens";
    std::string hundredsPath = "Hundreds";

    // Draws the number of the parent's name now.
    void draw();

  protected:
    void onEnable() override;

  private:
    bool m_drawn = false;
};

}  // namespace tovos
