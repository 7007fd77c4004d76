/*
 * Turns frame time into fixed steps and finds out which boxes a body meets. Simulate saves up time
 * and calls Step, which gathers the active nodes under the root, moves one body at a time and
 * tests its box against the others, both where it ends and along the way. The private pair list
 * remembers who was touching after the last step, so a lasting touch is reported once. Contacts
 * are raised only after the last body has moved, since a handler may destroy nodes the loops still
 * point to.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/node.h"
#include "ground/logger.h"

namespace eng {
namespace {

struct Box {
  glm::vec3 min, max;
};

// The box stays aligned to the world axes; abs keeps a mirrored (negative) scale from swapping min
// and max. The node must have a collider.
Box worldBox(const Node& node) {
  const glm::vec3 scale = glm::abs(node.LossyScale());
  const glm::vec3 center = node.TransformPoint(node.collider->center);
  const glm::vec3 half = node.collider->size * scale * 0.5f;
  return {center - half, center + half};
}

bool overlap(const Box& a, const Box& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
         a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// Does a box of half size `half` moving from p0 to p1 touch `b` on the way?
bool sweep(glm::vec3 p0, glm::vec3 p1, glm::vec3 half, const Box& b) {
  // Growing b by the half size lets the moving box be treated as a point. From x = 0 to 10 with
  // half 1 and b from 4 to 6, the grown range 3 to 7 gives t from 0.3 to 0.7: a hit if the other
  // axes overlap that span.
  const glm::vec3 lo = b.min - half, hi = b.max + half;
  float t0 = 0, t1 = 1;
  const glm::vec3 d = p1 - p0;
  for (int i = 0; i < 3; ++i) {
    // Without movement on this axis the division is useless; the point must already lie inside the
    // range.
    if (std::abs(d[i]) < 1e-9f) {
      if (p0[i] < lo[i] || p0[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - p0[i]) / d[i], c = (hi[i] - p0[i]) / d[i];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void collect(Node& node, std::vector<Node*>& boxes, std::vector<Node*>& bodies) {
  if (!node.ActiveSelf()) return;
  if (node.collider) boxes.push_back(&node);
  if (node.body) bodies.push_back(&node);
  for (const auto& c : node.Children()) collect(*c, boxes, bodies);
}

}  // namespace

void Physics::Simulate(Node& root, float scaledDelta) {
  _accumulator += scaledDelta;
  int steps = 0;
  while (_accumulator + 1e-6f >= fixedDeltaTime && fixedDeltaTime > 0) {
    _accumulator -= fixedDeltaTime;
    // With the defaults, a frame of 1 s runs 8 steps (0.16 s) and the ninth pass throws the rest
    // away.
    if (++steps > maxStepsPerFrame) {
      _accumulator = 0;
      break;
    }
    Step(root, fixedDeltaTime);
  }
}

bool Physics::touching(const Node* body, const Node* other) const {
  return std::any_of(_touching.begin(), _touching.end(),
                     [&](const Pair& p) { return p.body == body && p.other == other; });
}

void Physics::setTouching(Node* body, Node* other, bool on) {
  const bool was = touching(body, other);
  if (on && !was) _touching.push_back({body, other, body->Token(), other->Token()});
  if (!on && was)
    std::erase_if(_touching, [&](const Pair& p) { return p.body == body && p.other == other; });
}

void Physics::Step(Node& root, float dt) {
  OnFixedUpdate.Raise(dt);
  // Forget pairs whose nodes are gone before a new node could reuse their address.
  std::erase_if(_touching, [](const Pair& p) { return p.bodyLife.expired() || p.otherLife.expired(); });
  if (!root.ActiveInHierarchy()) return;
  std::vector<Node*> boxes, bodies;
  collect(root, boxes, bodies);

  struct Contact {
    Node* body;
    Node* other;
    LifeToken bodyLife, otherLife;
  };
  std::vector<Contact> contacts;
  for (Node* n : bodies) {
    RigidBody& rb = *n->body;
    const glm::vec3 p0 = n->WorldPosition();
    // A NaN passes every overlap test: it would touch every box on every step.
    if (!finite(p0) || !finite(rb.velocity)) {
      if (!rb._notFiniteLogged)
        Logger::LogErrorFormat("Physics.Step {0}: position or velocity not finite, body skipped", n->name);
      rb._notFiniteLogged = true;
      continue;
    }
    // Uses the velocity from before this step's gravity; adding gravity to it first would count
    // the fall twice.
    glm::vec3 p1 = p0 + rb.velocity * dt;
    if (rb.useGravity) {
      p1 += 0.5f * gravity * dt * dt;  // exact for constant gravity
      rb.velocity += gravity * dt;
    }
    if (p1 != p0) n->SetWorldPosition(p1);
    if (!n->collider) continue;
    const Box self = worldBox(*n);
    const glm::vec3 half = (self.max - self.min) * 0.5f;
    const glm::vec3 start = p0 + (self.min + half - p1);  // box centre at p0
    for (Node* other : boxes) {
      if (other == n) continue;
      const Box b = worldBox(*other);
      const bool touchingNow = overlap(self, b);
      const bool touchedOnTheWay = touchingNow || sweep(start, self.min + half, half, b);
      // Ask touching before setTouching below changes the answer. A box merely passed through is
      // reported but not remembered.
      if (touchedOnTheWay && !touching(n, other)) contacts.push_back({n, other, n->Token(), other->Token()});
      setTouching(n, other, touchingNow);
    }
  }
  for (const Contact& c : contacts) {
    // An earlier handler may have destroyed either node or removed the body.
    if (c.bodyLife.expired() || c.otherLife.expired() || !c.body->body) continue;
    c.body->body->OnContact.Raise(*c.other);
  }
}

}  // namespace eng
