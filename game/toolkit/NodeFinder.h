#pragma once
// The one way a scene looks up the nodes it needs by name: a node its file lacks is
// nullptr (and is then never hit), and is logged once per scene and name, as
// "<scene>: the scene file has no node <name>".

#include <initializer_list>
#include <set>
#include <string>

namespace engine {
class Node;
}

namespace game {

class NodeFinder {
public:
    explicit NodeFinder(std::string who) : who_(std::move(who)) {}

    // The direct child `name` of `parent` (nullptr parent: nullptr, logged).
    engine::Node* need(engine::Node* parent, const std::string& name);
    // A path of direct children, a level at a time ({"MainBone", "BodyBone", "FaceBone"}).
    engine::Node* need(engine::Node* parent, std::initializer_list<const char*> path);
    // `stem` followed by the decimal number ("item" + 3 is "item3").
    engine::Node* need(engine::Node* parent, const std::string& stem, int number) {
        return need(parent, stem + std::to_string(number));
    }

private:
    std::string who_;
    std::set<std::string> reported_;
};

}  // namespace game
