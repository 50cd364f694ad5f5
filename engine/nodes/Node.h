#pragma once
// The scene-graph node. A parent owns its children; every other reference to a node is a
// plain observer. Removing a node while the engine iterates (actions, events, timelines) is
// safe: the node leaves the tree at once and is destroyed at the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"

namespace engine {

class Action;
class RenderContext;

inline constexpr int kInvalidTag = -1;

class Node : public Trackable {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- tree -------------------------------------------------------------------------
    // Adds and returns the child (typed). Children with equal local z keep insertion order.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder, const std::string& name) {
        T* raw = child.get();
        if (raw) raw->setName(name);
        addChildImpl(std::unique_ptr<Node>(std::move(child)), localZOrder, nullptr);
        return raw;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder = 0) {
        T* raw = child.get();
        addChildImpl(std::unique_ptr<Node>(std::move(child)), localZOrder, nullptr);
        return raw;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder, int tag) {
        T* raw = child.get();
        addChildImpl(std::unique_ptr<Node>(std::move(child)), localZOrder, &tag);
        return raw;
    }

    // Detaches this node from its parent; it is destroyed at the end of the current frame
    // (a node removed between frames lives until the end of the next one).
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    // Detaches a child and hands its ownership to the caller (re-parenting).
    std::unique_ptr<Node> releaseChild(Node* child);

    Node* getParent() const { return parent_; }
    // Children in draw order (local z, then insertion).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; nullptr when none matches.
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    // Follows a "a/b/c" path of direct children.
    Node* getChildByPath(std::string_view path) const;
    // Depth-first pre-order search (children in insertion order), this node included.
    Node* findDescendant(std::string_view name);
    bool isAncestorOf(const Node* other) const;

    // --- properties --------------------------------------------------------------------
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition({x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }

    float getScale() const { return scaleX_; }  // the x scale when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }

    float getRotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees) { rotation_ = degrees; }

    std::uint8_t getOpacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    // Opacity with every ancestor's multiplied in (what is drawn).
    std::uint8_t getDisplayedOpacity() const;
    // Children take their parent's opacity into account (on by default).
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }

    Color3B getColor() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible itself and through every ancestor (what can be drawn at all).
    bool isShownInTree() const;
    // The nearest of this node and its ancestors that is hidden; nullptr when shown.
    const Node* hiddenAncestor() const;

    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z);

    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }

    // The content rectangle transformed into the parent's space (axis-aligned; scale 0 gives
    // a point at the position).
    Rect getBoundingBox() const;

    // --- spaces -----------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // As the two above, relative to the anchor point in points.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;

    // --- actions ----------------------------------------------------------------------
    // Starts the action on this node and returns an observer of it; it is owned by the
    // action manager and lives until it finishes or is stopped.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();  // this node's only, timelines included; children keep theirs
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Calls fn once after delay seconds of running time (an action: stopAllActions cancels it).
    void scheduleOnce(std::function<void()> fn, float delaySeconds);

    // --- life cycle -------------------------------------------------------------------
    // True between onEnter and onExit: the node is part of a running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();

    // Per-frame update, called while running when enabled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- drawing ----------------------------------------------------------------------
    // Draws this node's own content (not its children). `transform` maps this node's
    // space to design space; `opacity` and `color` are the displayed values.
    virtual void draw(RenderContext& /*ctx*/, const AffineTransform& /*transform*/) {}

    // Distinguishes node kinds in scene files and in tests.
    virtual const char* typeName() const { return "Node"; }

    // Bumped whenever the sorted child order changes (the renderer and dispatcher cache it);
    // kept by the engine (0 without one).
    static std::uint64_t treeGeneration();

private:
    void addChildImpl(std::unique_ptr<Node> child, int localZOrder, const int* tag);
    std::unique_ptr<Node> detach(Node* child);
    void sortChildren() const;

    std::string name_;
    int tag_ = kInvalidTag;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    bool cascadeColor_ = false;
    bool visible_ = true;
    int localZ_ = 0;
    float globalZ_ = 0.f;
    Size contentSize_;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool updateScheduled_ = false;

    Node* parent_ = nullptr;
    std::uint64_t orderOfArrival_ = 0;  // among its siblings: from the parent's count
    std::uint64_t childArrivals_ = 0;
    std::vector<std::unique_ptr<Node>> children_;      // insertion order
    mutable std::vector<Node*> sortedChildren_;        // draw order
    mutable bool childrenSorted_ = true;
};

}  // namespace engine
