// One frame of the action manager: 2,000 running actions (relative moves, scales, eased
// sequences with callbacks) spread over 10,000 nodes of a running scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// The index picks the kind, so the three are spread evenly: 0 moves, 1 scales, 2 runs the long
// sequence, 3 moves again. Each is wrapped in RepeatForever, which keeps the number of running
// actions constant. The callback holds `calls` by reference, so the counter must outlive any
// stepping of these actions.
std::unique_ptr<Action> makeAction(int i, long& calls) {
    switch (i % 3) {
        case 0:
            // The two moves cancel out, so a node is back where it began every 0.8 s and does not
            // drift.
            return RepeatForever::create(
                Sequence::create(MoveBy::create(0.4, {1.f, -10.f}), MoveBy::create(0.4, {-1.f, 10.f})));
        case 1:
            return RepeatForever::create(Sequence::create(ScaleTo::create(0.3, 1.2f), ScaleTo::create(0.3, 1.f)));
        default:
            // One cycle lasts 1.0 s (0.2 + 0.3 + 0.2 + 0.3, the callback taking no time), so
            // `calls` grows by one per cycle of each such action.
            return RepeatForever::create(Sequence::create(
                DelayTime::create(0.2), CallFunc::create([&calls] { ++calls; }),
                EaseCubicActionInOut::create(ScaleTo::create(0.3, 0.8f)), MoveTo::create(0.2, {50.f, 60.f}),
                EaseBounceInOut::create(Sequence::create(DelayTime::create(0.1), ScaleTo::create(0.2, 1.f)))));
    }
}

void BM_ActionFrame(benchmark::State& state) {
    const int nodes = 10000;
    const int actions = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "fawncare-bench-actions";
    Engine engine({dir, dir, true});
    engine.setLogEcho(nullptr);
    auto scene = Scene::create();
    Scene* root = scene.get();
    engine.director().runWithScene(std::move(scene));
    std::vector<Node*> all;
    all.reserve(nodes);
    for (int i = 0; i < nodes; ++i) {
        Node* n = root->addChild(Node::create());
        n->setPosition({float(i % 960), float(i % 640)});
        all.push_back(n);
    }
    long calls = 0;
    // With 2,000 actions the stride is 5, so nodes 0, 5, 10 up to 9,995 get one each. The argument
    // must lie between 1 and 10,000: zero would divide by zero, and more would make the stride 0
    // and pile all the actions on the first node.
    const int stride = nodes / actions;
    for (int i = 0; i < actions; ++i) all[static_cast<std::size_t>(i * stride)]->runAction(makeAction(i, calls));

    ActionManager& manager = engine.actions();
    const double dt = Director::kDefaultInterval;
    // As the director's frame does: actions started before a frame begins step in it.
    auto frame = [&manager, dt] {
        manager.beginFrame();
        manager.update(dt);
    };
    for (int i = 0; i < 30; ++i) frame();  // every kind in its steady cycle
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * actions);
    // Guards the figure: with fewer actions left, or callbacks that never ran, the time would be
    // for less work than the name says.
    if (manager.size() != static_cast<std::size_t>(actions) || calls == 0) state.SkipWithError("actions ended early");
    engine.director().purge();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_ActionFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
