#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collider.h"
#include "engine/drawable.h"
#include "engine/lifetime.h"

namespace eng {

// A scene object: a local transform under its parent, an active flag, a tag, optional
// drawable data and optional physics parts. A node owns its children; destroying a node
// destroys its subtree, and every tween, delayed call or update bound to one of those
// nodes ends silently.
//
// Axes and angles follow the scene data: x right, y up, z away from the viewer;
// Euler angles in degrees applied z, then x, then y.
class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  std::string tag;

  glm::vec3 localPosition{0};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1};

  Drawable drawable;
  std::optional<BoxCollider> collider;
  std::unique_ptr<RigidBody> body;

  template <class T>
  T* As() { return std::get_if<T>(&drawable); }
  template <class T>
  const T* As() const { return std::get_if<T>(&drawable); }
  RigidBody& AddBody();

  // Hierarchy.
  Node* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
  Node& CreateChild(std::string childName);
  Node& AddChild(std::unique_ptr<Node> child);  // keeps the child's local transform
  std::unique_ptr<Node> Detach();               // out of its parent, now owned by the caller
  void SetParent(Node& newParent, bool keepWorld = true);
  void Destroy();  // removes this node and its subtree from the parent; `this` is gone after
  Node* Find(std::string_view path);  // child names joined by '/'
  bool IsAncestorOf(const Node& other) const;

  // A deep copy (transforms, drawables, colliders, body settings; no subscribers).
  std::unique_ptr<Node> Clone() const;

  // Activity: a node is drawn and simulated only when it and all its ancestors are active.
  bool ActiveSelf() const { return _active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) { _active = active; }

  // Transform.
  void SetLocalEuler(glm::vec3 degrees);
  glm::vec3 LocalEuler() const;
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(glm::vec3 world);
  glm::quat WorldRotation() const;
  glm::vec3 LossyScale() const;                          // world scale, ignoring rotation shear
  glm::vec3 TransformPoint(glm::vec3 local) const;       // this node's frame -> world
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;  // world -> this node's frame

  LifeToken Token() const { return _life.Token(); }

 private:
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  bool _active = true;
  Lifetime _life;
};

glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace eng
