// The treatment playthrough (scripts/playthrough-treatment.txt) through the real program
// against the local sample promotion server: launch, play, house 2, every stage of the
// activity with one piece, nail, tool and bone let go short and the brush let go halfway, the
// level-up menu, and its replay.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/PlaythroughTrace.h"

using namespace playthrough_trace;

namespace fs = std::filesystem;

namespace {

const std::string kScript = scriptPath("playthrough-treatment.txt");

}  // namespace

TEST(TreatmentPlaythrough, FromLaunchThroughHouseTwoEveryStageTheLevelUpMenuAndItsReplay) {
    FeedServer server;
    ASSERT_TRUE(server.started());
    HeadlessRun run(kScript, serverArgs(server));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;

    const std::vector<std::string> scenes = sceneNames(run);
    const std::vector<std::string> flow{"Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneTreatment",
                                        "GamePlaySceneTreatment"};  // house 2, then the level-up's replay
    EXPECT_EQ(scenes, flow);

    // The stages in order on their panels; the floor, the first nail, the bandage and the
    // first bone are each offered twice (let go short once); the replay starts at piece 0.
    const std::vector<std::string> house{
        "itemAni0", "itemEmpty0", "itemAni0", "itemEmpty0", "itemDrop0", "itemAni1", "itemEmpty1", "itemDrop1",
        "itemAni2", "itemEmpty2", "itemDrop2", "itemAni3", "itemEmpty3", "itemDrop3", "itemAni4", "itemEmpty4",
        "itemDrop4", "itemAni5", "itemEmpty5", "itemDrop5", "itemAni6", "itemEmpty6", "itemDrop6", "itemAni0"};
    EXPECT_EQ(animsOn(run, "HouseBg"), house);
    const std::vector<std::string> main{
        "NailitemCome", "NailitemAni0", "NailitemEmpty0", "NailitemAni0", "NailitemEmpty0", "NailDrop0",
        "NailitemAni1", "NailitemEmpty1", "NailDrop1", "NailitemAni2", "NailitemEmpty2", "NailDrop2", "DeerMove",
        "ColourgridCome", "ColourgridOut", "BrushAni", "BrushEmpty", "BrushAni", "BrushEmpty", "RemoveBrush"};
    EXPECT_EQ(animsOn(run, "Treatment"), main);
    const std::vector<std::string> tools{
        "itemCome", "btnAni0", "btnEmpty0", "btnAni0", "btnEmpty0", "btnDrop0", "btnAni1", "BpMachineWorking",
        "BpMachineOut", "BpMachineOut", "btnAni2", "btnEmpty2", "btnDrop2", "RemoveXray", "btnAni3", "btnEmpty3",
        "InjectionApply", "btnAni4", "btnEmpty4", "SyrepDrink", "btnAni5", "RemoveGrid"};
    EXPECT_EQ(animsOn(run, "TreatBg"), tools);
    const std::vector<std::string> bones{
        "TrayCome", "BoneAni0", "BoneEmpty0", "BoneAni0", "BoneEmpty0", "BoneDrop0", "BoneAni1", "BoneEmpty1",
        "BoneDrop1", "TrayRemove", "BoneAni2", "BoneEmpty2", "BoneDrop2", "BoneAni3", "BoneEmpty3", "BoneDrop3",
        "RemoveTray1"};
    EXPECT_EQ(animsOn(run, "BoneBg"), bones);
    // The fawn answered the bandage, the blood pressure, the x-ray, the injection and the syrup.
    int answers = 0;
    for (const auto& name : animsOn(run, "Ch2")) answers += name == "MainAni";
    EXPECT_EQ(answers, 5);

    // Every finished step cheered once: 7 pieces, 3 nails, 6 tools but the grid remover, 4
    // bones, the colour and the painting.
    EXPECT_EQ(effectsWith(run, "sounds/TreatmentExp/"), 7 + 3 + 5 + 4 + 2);
    EXPECT_EQ(effectCount(run, "sounds/Treatmentstart.mp3"), 2);
    EXPECT_EQ(effectCount(run, "sounds/tissue-rubbing.mp3"), 2);  // the brush was let go halfway once

    // The level-up menu 5 s after the painting was finished; its replay was tapped.
    const double painted = firstTime(run, "anim", "name", "RemoveBrush") - 3.5;
    const double menu = firstTime(run, "anim", "name", "ToyRewardGiven");
    EXPECT_NEAR(menu - painted, 5.0 + 1.0 / 30, 0.02);

    EXPECT_EQ(screenshotCount(run), 21);
    EXPECT_EQ(run.trace.back().value("ev", ""), "exit");
}
