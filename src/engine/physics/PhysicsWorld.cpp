#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <iterator>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace sf {

namespace {

constexpr float kMinSize = 1e-4f;

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s, glm::vec3 scale) {
  const glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::max(glm::vec3(kMinSize), s.halfExtents * a);
      auto box = std::make_unique<btBoxShape>(detail::toBt(half));
      // Bullet keeps the margin inside the box; a thin box needs a thinner one.
      const float thinnest = std::min({half.x, half.y, half.z});
      if (box->getMargin() > thinnest * 0.5f) box->setMargin(thinnest * 0.5f);
      return box;
    }
    case ColliderShape::Kind::Capsule: {
      const float radius = std::max(kMinSize, s.radius * std::max(a.x, a.z));
      const float straight = s.height * a.y - 2.0f * radius;
      if (straight <= 0.0f) return std::make_unique<btSphereShape>(radius);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ColliderShape::Kind::Sphere: break;
  }
  return std::make_unique<btSphereShape>(std::max(kMinSize, s.radius * std::max({a.x, a.y, a.z})));
}

// The collider's shape centre in the world, and the object's rotation (of an object at that
// world pose and scale).
btTransform poseOf(const Collider& c, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  const glm::vec3 centre = position + rotation * (c.center() * scale);
  return btTransform(detail::toBt(rotation), detail::toBt(centre));
}

// Bullet's GJK ray cast reports a ray that starts inside a convex shape as a hit at 0;
// such a shape is not hit, so the ray goes on to what lies beyond.
struct OutsideInRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= btScalar(0)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Whether the object and its ancestors still hold the local transforms last recorded.
bool chainUnchanged(const SceneObject& obj, const std::vector<detail::SeenLink>& chain) {
  std::size_t i = 0;
  for (const SceneObject* o = &obj; o; o = o->parent(), ++i) {
    if (i >= chain.size()) return false;
    const detail::SeenLink& l = chain[i];
    if (l.object != o || l.position != o->localPosition() || l.rotation != o->localRotation() ||
        l.scale != o->localScale()) {
      return false;
    }
  }
  return i == chain.size();
}

struct WorldPose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

// The object's world position, rotation and scale in one walk down from its root, with the
// same operations in the same order as SceneObject's own accessors (so the same bits).
WorldPose worldPose(const SceneObject& obj) {
  const SceneObject* chain[32];
  std::size_t n = 0;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    if (n == std::size(chain)) return {obj.position(), obj.rotation(), obj.worldScale()};
    chain[n++] = o;
  }
  const SceneObject* root = chain[--n];
  WorldPose p{root->localPosition(), root->localRotation(), root->localScale()};
  while (n > 0) {
    const SceneObject* o = chain[--n];
    p.position = p.position + p.rotation * (p.scale * o->localPosition());
    p.rotation = p.rotation * o->localRotation();
    p.scale = p.scale * o->localScale();
  }
  return p;
}

void recordChain(const SceneObject& obj, std::vector<detail::SeenLink>& chain) {
  chain.clear();
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    chain.push_back({o, o->localPosition(), o->localRotation(), o->localScale()});
  }
}

// Bullet's own narrow phase skips pairs with a trigger: their overlaps are tested on the
// poses after the step (collectContacts), so testing them before it would be wasted.
void nearCallbackSkippingTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void deliver(SceneObject& to, SceneObject& other) {
  // Index the list: a hook may add components to its own object.
  for (std::size_t i = 0; i < to.components().size(); ++i) {
    Component& c = *to.components()[i];
    if (c.isLive()) to.scene().guard(c, "triggerContact", [&] { c.triggerContact(other); });
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene),
      bullet_(std::make_unique<detail::BulletWorld>()),
      appliedGravity_(Physics::gravity(scene.engine())) {
  bullet_->world.setGravity(detail::toBt(appliedGravity_));
  bullet_->dispatcher.setNearCallback(&nearCallbackSkippingTriggers);
  // Broadphase leaves reach half a body ahead along its motion: a target drifting down the field
  // moves its leaf (and looks for new pairs) every few steps instead of every step.
  bullet_->broadphase.setVelocityPrediction(0.5f);
}

std::size_t PhysicsWorld::bulletObjectCount() const {
  return static_cast<std::size_t>(bullet_->world.getNumCollisionObjects());
}

const btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() const { return bullet_->world; }

PhysicsWorld::~PhysicsWorld() {
  const auto members = members_;
  for (Collider* c : members) detach(*c);
}

// --- membership ---------------------------------------------------------------------------

void PhysicsWorld::attach(Collider& c) {
  if (!takesPart(c)) {
    detach(c);
    return;
  }
  if (c.world_ == this) {
    keepMotion(c);  // a body rebuilt in flight goes on as it went
    bullet_->world.removeRigidBody(c.body_->body.get());
  } else {
    if (!c.body_) c.body_ = std::make_unique<detail::BulletBody>();
    c.world_ = this;
    c.body_->id = nextId_++;
    members_.push_back(&c);
    byId_.emplace(c.body_->id, &c);
  }
  rebuild(c);
}

void PhysicsWorld::detach(Collider& c) {
  if (c.world_ != this) return;
  detail::BulletBody& b = *c.body_;
  keepMotion(c);
  bullet_->world.removeRigidBody(b.body.get());
  std::erase(members_, &c);
  byId_.erase(b.id);
  // Its overlaps need no erasing: a collider that comes back gets a new id, so they never
  // match again, and the next step's set leaves them out.
  c.world_ = nullptr;
}

void PhysicsWorld::keepMotion(Collider& c) {
  const detail::BulletBody& b = *c.body_;
  if (!b.dynamic || !b.body) return;
  if (auto* rb = c.object().get<RigidBody>()) {
    rb->velocity_ = detail::toGlm(b.body->getLinearVelocity());
    rb->angularVelocity_ = detail::toGlm(b.body->getAngularVelocity());
  }
}

void PhysicsWorld::rebuild(Collider& c) {
  detail::BulletBody& b = *c.body_;
  SceneObject& obj = c.object();
  // A body joining from outside starts with the RigidBody's velocity (set while it was out).
  RigidBody* rb = c.isKinematic() ? nullptr : obj.get<RigidBody>();

  b.builtScale = obj.worldScale();
  b.shape = makeShape(c.shape_, b.builtScale);
  b.dynamic = rb != nullptr;
  b.seenPosition = obj.position();
  b.seenRotation = obj.rotation();
  recordChain(obj, b.seenChain);
  const float mass = rb ? rb->mass() : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (rb) b.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
  info.m_startWorldTransform = poseOf(c, b.seenPosition, b.seenRotation, b.builtScale);
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  body.setUserPointer(&c);

  int flags = body.getCollisionFlags();
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (rb) {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb->useGravity() ? detail::toBt(appliedGravity_) : btVector3(0, 0, 0));
    body.setLinearVelocity(detail::toBt(rb->velocity_));
    body.setAngularVelocity(detail::toBt(rb->angularVelocity_));
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setActivationState(DISABLE_DEACTIVATION);
  }
  body.setCollisionFlags(flags);

  int group = detail::kKinematicGroup, mask = detail::kDynamicGroup | detail::kTriggerGroup;
  if (c.trigger_) {
    group = detail::kTriggerGroup;
    mask = detail::kSolidMask;
  } else if (rb) {
    group = detail::kDynamicGroup;
    mask = btBroadphaseProxy::AllFilter;
  }
  bullet_->world.addRigidBody(&body, group, mask);
  c.dirty_ = false;
}

bool PhysicsWorld::takesPart(const Collider& c) const { return c.isLive() && !c.object().isRemovalRequested(); }

Collider* PhysicsWorld::memberById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// --- stepping -----------------------------------------------------------------------------

void PhysicsWorld::syncAll(Bounds bounds) {
  std::vector<Collider*> leaving;
  for (Collider* c : members_) {
    SceneObject& obj = c->object();
    if (obj.isRemovalRequested()) {
      leaving.push_back(c);
      continue;
    }
    detail::BulletBody& b = *c->body_;
    if (!c->dirty_ && chainUnchanged(obj, b.seenChain)) continue;
    const WorldPose world = worldPose(obj);
    if (c->dirty_ || world.scale != b.builtScale) {
      keepMotion(*c);
      bullet_->world.removeRigidBody(b.body.get());
      rebuild(*c);
      continue;
    }
    const glm::vec3 position = world.position;
    const glm::quat rotation = world.rotation;
    recordChain(obj, b.seenChain);
    if (position == b.seenPosition && rotation == b.seenRotation) continue;
    // Kinematic colliders follow their object; a dynamic body moved by code is teleported.
    const btTransform pose = poseOf(*c, position, rotation, world.scale);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    if (b.dynamic) b.body->activate(true);
    if (bounds == Bounds::Now) bullet_->world.updateSingleAabb(b.body.get());
    b.seenPosition = position;
    b.seenRotation = rotation;
  }
  for (Collider* c : leaving) detach(*c);
}

void PhysicsWorld::applyGravity() {
  const glm::vec3 g = Physics::gravity(scene().engine());
  if (g == appliedGravity_) return;
  appliedGravity_ = g;
  bullet_->world.setGravity(detail::toBt(g));
  for (Collider* c : members_) {
    detail::BulletBody& b = *c->body_;
    if (!b.dynamic) continue;
    const auto* rb = c->object().get<RigidBody>();
    if (!rb || !rb->useGravity()) continue;
    b.body->setGravity(detail::toBt(g));
    b.body->activate(true);
  }
}

void PhysicsWorld::writeBack() {
  for (Collider* c : members_) {
    detail::BulletBody& b = *c->body_;
    if (!b.dynamic || !b.body->isActive()) continue;
    SceneObject& obj = c->object();
    const btTransform& pose = b.body->getWorldTransform();
    const glm::quat rotation = detail::toGlm(pose.getRotation());
    obj.setRotation(rotation);
    obj.setPosition(detail::toGlm(pose.getOrigin()) - rotation * (c->center() * obj.worldScale()));
    b.seenPosition = obj.position();
    b.seenRotation = obj.rotation();
    recordChain(obj, b.seenChain);
  }
}

void PhysicsWorld::fixedUpdate(float dt) {
  applyGravity();
  syncAll(Bounds::ByStep);
  bullet_->world.stepSimulation(dt, 0);
  writeBack();
  collectContacts();
  deliverContacts();
}

// --- trigger contacts ---------------------------------------------------------------------

void PhysicsWorld::collectContacts() {
  // Bullet's broadphase found the pairs in the step, on bounds that reach over each body's
  // motion through it; the pairs with a trigger are tested here on the real shapes after the
  // step, so an overlap counts in the step that makes it. Each pair keeps its collision
  // algorithm (and contact cache) across steps in Bullet's pair cache.
  btDiscreteDynamicsWorld& world = bullet_->world;
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  btBroadphasePairArray& pairs = bullet_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  touching_.clear();
  std::vector<Contact> began;
  btManifoldArray manifolds;
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* c0 = static_cast<Collider*>(o0->getUserPointer());
    auto* c1 = static_cast<Collider*>(o1->getUserPointer());
    if (c0->trigger_ == c1->trigger_ || &c0->object() == &c1->object()) continue;
    const btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) continue;
    // Only the points found now count: stale cached points say nothing about these poses.
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) manifolds[m]->clearManifold();
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    bool touching = false;
    for (int m = 0; m < manifolds.size() && !touching; ++m) {
      for (int p = 0; p < manifolds[m]->getNumContacts(); ++p) {
        if (manifolds[m]->getContactPoint(p).getDistance() <= btScalar(0)) {
          touching = true;
          break;
        }
      }
    }
    if (!touching) continue;
    Collider* trigger = c0->trigger_ ? c0 : c1;
    Collider* c = c0->trigger_ ? c1 : c0;
    const std::uint64_t id0 = trigger->body_->id, id1 = c->body_->id;
    const Pair key{std::min(id0, id1), std::max(id0, id1)};
    // One broadphase pair per pair of colliders, so each key comes up once.
    touching_.push_back(key);
    if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key)) {
      began.push_back({key, c->object().ref(), trigger->object().ref()});
    }
  }
  std::sort(touching_.begin(), touching_.end());
  std::swap(overlaps_, touching_);
  // Hand contacts out in joining order, whatever order the broadphase found them in.
  std::sort(began.begin(), began.end(), [](const Contact& x, const Contact& y) {
    return x.ids.a != y.ids.a ? x.ids.a < y.ids.a : x.ids.b < y.ids.b;
  });
  pending_ = std::move(began);
}

void PhysicsWorld::deliverContacts() {
  const auto batch = std::exchange(pending_, {});
  for (const Contact& contact : batch) {
    SceneObject* first = scene().resolve(contact.first);
    SceneObject* second = scene().resolve(contact.second);
    const Collider* a = memberById(contact.ids.a);
    const Collider* b = memberById(contact.ids.b);
    if (!first || !second || !a || !b || !takesPart(*a) || !takesPart(*b)) continue;
    deliver(*first, *second);
    deliver(*second, *first);
  }
}

// --- queries ------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::rayCast(glm::vec3 origin, glm::vec3 direction, float range) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(range > 0.0f)) return std::nullopt;
  syncAll(Bounds::Now);
  const glm::vec3 dir = direction / length;
  const btVector3 from = detail::toBt(origin), to = detail::toBt(origin + dir * range);
  OutsideInRay result(from, to);
  result.m_collisionFilterGroup = detail::kDynamicGroup;
  result.m_collisionFilterMask = detail::kSolidMask;
  result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on curved shapes
  bullet_->world.rayTest(from, to, result);
  if (!result.hasHit()) return std::nullopt;
  auto* collider = static_cast<Collider*>(result.m_collisionObject->getUserPointer());
  RayHit hit;
  hit.collider = collider;
  hit.object = &collider->object();
  hit.ref = hit.object->ref();
  hit.point = detail::toGlm(result.m_hitPointWorld);
  hit.normal = glm::normalize(detail::toGlm(result.m_hitNormalWorld));
  hit.distance = result.m_closestHitFraction * range;
  return hit;
}

SceneObject* PhysicsWorld::pick(glm::vec2 windowPos) {
  const Camera* camera = Camera::main(scene());
  if (!camera) return nullptr;
  const glm::vec4 vp = scene().engine().viewport();
  if (windowPos.x < vp.x || windowPos.y < vp.y || windowPos.x >= vp.x + vp.z || windowPos.y >= vp.y + vp.w) {
    return nullptr;
  }
  const Ray ray = camera->screenRay(windowPos, vp);
  const auto hit = rayCast(ray.origin, ray.direction, camera->farPlane);
  return hit ? hit->object : nullptr;
}

}  // namespace sf
