#pragma once
#include <glm/glm.hpp>

#include "engine/event.h"

namespace eng {

class Node;
class Physics;

// An axis-aligned box in the node's local frame (rotation is ignored), scaled by the
// node's world scale. A trigger reports contacts and stops nothing.
struct BoxCollider {
  glm::vec3 center{0};
  glm::vec3 size{1};
  bool isTrigger = true;
};

// A moving body. The engine only moves bodies ballistically; it never resolves
// collisions, it reports the first touch of the body's box with another box.
struct RigidBody {
  bool useGravity = false;
  glm::vec3 velocity{0};
  // Raised once when the body's box starts touching another node's box; again only
  // after they have come apart.
  Event<Node&> OnContact;

 private:
  friend class Physics;
  bool _notFiniteLogged = false;  // a body at NaN or infinity is logged once, then skipped
};

}  // namespace eng
