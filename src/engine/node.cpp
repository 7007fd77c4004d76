/*
 * Implements the scene tree: ownership, activity, copying and transforms. Only local transforms
 * are stored; world values are worked out on each call by walking up the parents, so a change to
 * an ancestor shows at once and deep trees cost more. AddChild and Detach keep the parent pointer
 * and the owning list in step, and SetParent and Destroy are built on them.
 */
#include "engine/node.h"
#include "engine/tree_path.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "ground/logger.h"

namespace eng {

// Relies on the keys being sorted. Outside their range the nearest end colour holds, and no keys
// gives opaque white. With keys at 0.2 and 0.6, t = 0.3 mixes a quarter of the second colour into
// the first.
Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return {1, 1, 1, 1};
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      const float span = b.time - a.time;
      const float f = span > 0 ? (t - a.time) / span : 1;
      return glm::mix(a.color, b.color, f);
    }
  }
  return keys.back().color;
}

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}
Node::~Node() = default;

RigidBody& Node::AddBody() {
  if (!body) body = std::make_unique<RigidBody>();
  return *body;
}

Node& Node::CreateChild(std::string childName) {
  return AddChild(std::make_unique<Node>(std::move(childName)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  child->_parent = this;
  _children.push_back(std::move(child));
  return *_children.back();
}

std::unique_ptr<Node> Node::Detach() {
  if (!_parent) return nullptr;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  // The move left a null pointer in the list; erasing it keeps the order of the remaining
  // siblings.
  siblings.erase(it);
  _parent = nullptr;
  return self;
}

void Node::SetParent(Node& newParent, bool keepWorld) {
  // Moving a node under itself or one of its descendants would close a loop in the tree, so such
  // calls are ignored.
  if (&newParent == _parent || &newParent == this || IsAncestorOf(newParent)) return;
  // Taken before Detach, while the old parent still contributes to it.
  const glm::mat4 world = WorldMatrix();
  std::unique_ptr<Node> self = _parent ? Detach() : nullptr;
  if (!self) {
    Logger::LogError("Node.SetParent: a root node cannot be moved");
    return;
  }
  Node& me = newParent.AddChild(std::move(self));
  if (!keepWorld) return;
  // Solves newParent.World * local = world, then splits local: column 3 is the position, the
  // lengths of the first three columns are the scale, and those columns divided by their lengths
  // are the rotation.
  const glm::mat4 local = glm::inverse(newParent.WorldMatrix()) * world;
  me.localPosition = glm::vec3(local[3]);
  me.localScale = {glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                   glm::length(glm::vec3(local[2]))};
  glm::mat3 rot(glm::vec3(local[0]) / me.localScale.x, glm::vec3(local[1]) / me.localScale.y,
                glm::vec3(local[2]) / me.localScale.z);
  me.localRotation = glm::normalize(glm::quat_cast(rot));
}

void Node::Destroy() {
  // No parent list holds a root, so there is nothing here that could release it.
  if (!_parent) {
    Logger::LogError("Node.Destroy: a root node is owned by its holder");
    return;
  }
  std::unique_ptr<Node> self = Detach();  // deleted on return
}

Node* Node::Find(std::string_view path) { return FindByPath(this, path); }

bool Node::IsAncestorOf(const Node& other) const {
  for (const Node* p = other._parent; p; p = p->_parent)
    if (p == this) return true;
  return false;
}

std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name);
  copy->tag = tag;
  copy->localPosition = localPosition;
  copy->localRotation = localRotation;
  copy->localScale = localScale;
  copy->drawable = drawable;
  copy->collider = collider;
  if (body) {
    // Only the settings are carried over; the new body has its own OnContact without handlers.
    copy->AddBody().useGravity = body->useGravity;
    copy->body->velocity = body->velocity;
  }
  copy->_active = _active;
  for (const auto& c : _children) copy->AddChild(c->Clone());
  return copy;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_active) return false;
  return true;
}

glm::quat EulerToQuat(glm::vec3 deg) {
  const glm::vec3 r = glm::radians(deg);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z first, then x, then y
}

// Undoes EulerToQuat, with each angle brought into 0..360. The rotation survives but the numbers
// may not: asin keeps x within 90 degrees of zero, so (120, 0, 0) comes back as (60, 180, 180).
glm::vec3 QuatToEuler(glm::quat q) {
  const glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 degrees up or down, y and z turn about the same axis and cannot be told
    // apart, so z is set to 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // For example, -90 becomes 270.
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0) deg[i] += 360;
  return deg;
}

void Node::SetLocalEuler(glm::vec3 degrees) { localRotation = EulerToQuat(degrees); }
glm::vec3 Node::LocalEuler() const { return QuatToEuler(localRotation); }

glm::mat4 Node::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Node::WorldMatrix() const {
  return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::WorldPosition() const {
  return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Node::SetWorldPosition(glm::vec3 world) {
  localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

glm::quat Node::WorldRotation() const {
  return _parent ? _parent->WorldRotation() * localRotation : localRotation;
}

glm::vec3 Node::LossyScale() const {
  return _parent ? _parent->LossyScale() * localScale : localScale;
}

glm::vec3 Node::TransformPoint(glm::vec3 local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1));
}

// Inverts the world matrix on each call, so it needs a non-zero scale on every axis up to the
// root.
glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

}  // namespace eng
