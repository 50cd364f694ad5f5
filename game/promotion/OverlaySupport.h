#pragma once
// Small pieces the promotion overlays share: the settings store, a scene file's timeline run
// on its root and found again by tag (never held as a pointer that a stopAllActions could
// leave dangling), opening a link that came from the feed, and whether promotion is on.

#include <functional>
#include <string>

namespace engine {
class Node;
class SettingsStore;
class Timeline;
struct Touch;
}  // namespace engine

namespace game {

engine::SettingsStore& promoSettings();

// Loads the file's timeline, runs it on `root` and holds frame 0.
engine::Timeline* runFileTimeline(engine::Node* root, const std::string& file);
// The timeline runFileTimeline started on `root`, or nullptr once it was stopped.
engine::Timeline* fileTimeline(engine::Node* root);
// Plays a named animation once, if the timeline is still there.
void playOnce(engine::Node* root, const std::string& animation);

// The overlays listen to every touch at once (they never claim one, so the scene below hears
// it too) and act on the first touch of each event; not while the grown-ups' gate shows.
void listenToFirstTouch(engine::Node* owner, std::function<void(const engine::Touch&)> began,
                        std::function<void(const engine::Touch&)> movedOrEnded);

// An overlay that covers the scene while `isOpen`: it takes every touch that starts then (the
// scene below hears none, so nothing under it can be tapped or dragged) and acts on the
// touch's start, and on its moves and end through `movedOrEnded`.
void listenWhileOpen(engine::Node* owner, std::function<bool()> isOpen, std::function<void(const engine::Touch&)> began,
                     std::function<void(const engine::Touch&)> movedOrEnded);

// Behind the grown-ups' gate, then only through the URL opener and its allow-list (http,
// https, market); a refused or unopenable link is logged and nothing else happens.
void openFeedLink(const std::string& link);

// "promotionOn" (default true), which the grown-ups' corner writes. Off: no feed is asked
// for, and the big banner and the more-games overlay never show (as if there were nothing
// to promote).
bool promotionOn();

}  // namespace game
