// The board's sounds and the stage music through the audio list.

#include <string>
#include <vector>

#include "PresentFixture.h"
#include "present/BoardSounds.h"

namespace tovos::testing {
namespace {

// Checks which clip belongs to each board sound and what reaches the audio backend when sounds and
// music are asked for. The table test calls clipOfSound on a list whose clips are named after
// their fields, so a mixed-up field shows as a wrong name. The other tests go through the board
// and read what the null audio backend recorded, once a frame or deliverEvents has passed the
// request on.
TEST(BoardSounds, EverySoundPlaysItsClipOfTheAudioList) {
    const AudioList list = NamedAudioList();
    const std::pair<AudioEnum, const char*> table[] = {
        {Audio_None, ""},
        {Audio_Bomb, "BombAudioClip"},
        {Audio_Drop, "DropClip"},
        {Audio_Eat, "EatClip"},
        {Audio_Plus6Eat, "Plus6EatClip"},
        {Audio_EatColor, "EatColorClip"},
        {Audio_MoveFailed, "MoveFailedClip"},
        {Audio_itemBirth, "ItemBirthClip"},
        {Audio_Jelly, "JellyClip"},
        {Audio_Line1, "Line1Clip"},
        {Audio_Stone, "StoneClip"},
        {Audio_Cage, "CageClip"},
        {Audio_Chocolate, "ChocolateClip"},
        {Audio_Only5StepLeft, "Only5StepLeftClip"},
        {Audio_Only15SecLeft, "Only15SecLeftClip"},
        {Audio_StepEnd, "StepEndClip"},
        {Audio_TimeEnd, "TimeEndClip"},
        {Audio_EatNut, "EatNutClip"},
        {Audio_NutDropDown, "NutDropDownClip"},
        {Audio_Combo1, "Combo1"},
        {Audio_Combo5, "Combo5"},
        {Audio_Combo8, "Combo8"},
    };
    for (const auto& [audio, clip] : table) {
        EXPECT_EQ(clipOfSound(list, audio), clip) << audio;
    }
    AudioList short_list = list;
    // Only Combo1 and Combo2 remain, so the third combo lies past the end of the list and must
    // give an empty name instead of reading beyond it.
    short_list.ComboClip.resize(2);
    EXPECT_EQ(clipOfSound(short_list, Audio_Combo3), "");
    EXPECT_EQ(clipOfSound(list, static_cast<AudioEnum>(27)), "");
}

class Sounds : public PresentFixture {
  protected:
    void SetUp() override {
        layout("o o / o o");
        build();
        // Building draws a frame, so the record is cleared to leave only the sounds of the test
        // itself.
        audio.clearRecord();
    }
};

TEST_F(Sounds, QueuedSoundsPlayOnceOnTheNextFrame) {
    board().PlaySoundNextFrame(Audio_Eat);
    // The same sound queued twice for one frame is heard once.
    board().PlaySoundNextFrame(Audio_Eat);
    board().PlaySoundNextFrame(Audio_Jelly);
    // Queueing alone plays nothing; the sounds wait for the end of the frame.
    EXPECT_TRUE(audio.oneShots().empty());
    runFrames(1);
    EXPECT_EQ(audio.oneShots(), (std::vector<std::string>{"EatClip", "JellyClip"}));
}

TEST_F(Sounds, NoneIsSilentAndSoundEffectsOffSilenceEverything) {
    presenter().playSound(Audio_None);
    board().PlaySound(Audio_None);
    EXPECT_TRUE(audio.oneShots().empty());

    vars.UseSFX = false;
    board().PlaySoundNextFrame(Audio_Eat);
    // The frame gives the queued sound its chance to play, so the check below covers both the
    // queued and the immediate way.
    runFrames(1);
    board().PlaySound(Audio_StepEnd);
    EXPECT_TRUE(audio.oneShots().empty());
    // Music is switched on its own.
    board().PlayMusic();
    deliverEvents();
    EXPECT_EQ(audio.music(), "GameMusicScore");
}

struct MusicCase {
    GameTarget target;
    // Tells the two GetScore cases apart: a limit of 20 expects the score music, and 0, meaning no
    // step limit, the time music.
    int32_t stepLimit;
    const char* clip;
};

class StageMusic : public PresentFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StageMusic, FollowsTheStageTarget) {
    // The stage's fields are set directly, without a layout or a build, because the choice of
    // music needs only these.
    stage.Target = GetParam().target;
    stage.StepLimit = GetParam().stepLimit;
    board().PlayMusic();
    deliverEvents();
    EXPECT_EQ(audio.music(), GetParam().clip);
    EXPECT_TRUE(music.loop());
}

INSTANTIATE_TEST_SUITE_P(Targets, StageMusic,
                         ::testing::Values(MusicCase{GameTarget::GetScore, 20, "GameMusicScore"},
                                           MusicCase{GameTarget::GetScore, 0, "GameMusicTime"},
                                           MusicCase{GameTarget::BringFruitDown, 20,
                                                     "GameMusicNuts"},
                                           MusicCase{GameTarget::ClearJelly, 20, "GameMusicJelly"},
                                           MusicCase{GameTarget::Collect, 20, "GameMusicCollect"}));

TEST_F(Sounds, MusicOffStartsNoMusic) {
    // The switch is set before the request, so the music must never start, which differs from
    // being stopped later.
    vars.UseMusic = false;
    board().PlayMusic();
    deliverEvents();
    EXPECT_TRUE(audio.played().empty());
}

}  // namespace
}  // namespace tovos::testing
