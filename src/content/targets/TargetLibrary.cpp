/*
 * Prepares the templates for the things that can be shot, along with the effects they set off. The
 * constructor registers the meshes, then builds fruit, extras, enemies and money in turn; meshes
 * are cut once here, and each spawned target reuses the registered pieces. Every template goes
 * through keep() into one store, and the lists, the effect links and the build functions hold
 * plain pointers into it. Those pointers are the reason the store must neither move nor drop its
 * elements while the library is in use.
 */
#include "content/targets/TargetLibrary.h"

#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/audio/SoundLibrary.h"
#include "content/effects/EffectTemplates.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "content/targets/Pieces.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/powedes.h"
#include "game/effects/soundforextra.h"
#include "game/targets/powermover.h"
#include "game/targets/rotation.h"

namespace content {

namespace pal = palette;

namespace {

// Shared by the gold coin, the golden apple and all the money targets.
constexpr const char* kExtrasTag = "extras";

// Returns a copy, so callers can recolour the vertices without touching the library's mesh. An
// unknown name gives an empty mesh, from which fruitPieces makes no pieces.
sf::MeshData meshData(std::string_view name) {
  const sf::MeshData* m = sf::meshes().get(content::mesh(name));
  return m ? *m : sf::MeshData{};
}

// Effects a target sets off when it bursts. Both point to templates held by keep(), so they are
// made before the target that uses them.
struct Burst {
  const sf::Template* juice = nullptr;
  const sf::Template* splat = nullptr;
};

// A target that bursts into its pieces like a fruit: solid collider on the root, the pieces
// as children, `explosion`, `rotation` and `powermover`; `extraSound` makes it an extra.
struct BurstTarget {
  std::string name;
  std::string tag;
  std::vector<PieceMesh> pieces;
  sf::MaterialHandle material;
  Burst burst;
  float scale = 1.2f;
  float radius = 0.42f;
  float spin = 120.0f;
  // Null for plain fruit; set, it adds an audio source and `soundforextra`.
  std::shared_ptr<const sf::Sound> extraSound;
};

// Turns a description into a template. Nothing is created in a scene here; that happens when
// `build` runs on a new root.
sf::Template burstTarget(BurstTarget desc) {
  sf::Template t;
  t.name = desc.name;
  t.tag = desc.tag;
  t.localScale = glm::vec3(desc.scale);
  // The function owns the description, since it runs long after this call has returned. The move
  // comes last because name, tag and scale are still read from `desc` above.
  t.build = [desc = std::move(desc)](sf::SceneObject& root) {
    root.add<sf::Collider>(sf::ColliderShape::sphere(desc.radius));
    // The root has no renderer of its own: what the player sees as a whole target is the assembled
    // pieces.
    addPieces(root, desc.pieces, desc.material);
    auto& burst = root.add<game::explosion>();
    burst.minForce = 16.0f;
    burst.maxForce = 30.0f;
    burst.radius = 2.0f;
    burst.splator = desc.burst.juice;
    burst.splatornew = desc.burst.splat;
    // The sign sets the direction, so fruit with negative speeds turn the other way.
    root.add<game::rotation>().speed = desc.spin;
    root.add<game::powermover>();
    if (desc.extraSound) {
      auto& sound = root.add<sf::AudioSource>(desc.extraSound);
      root.add<game::soundforextra>().sound = &sound;
    }
  };
  return t;
}

std::shared_ptr<const sf::Sound> sound(std::string_view name) { return SoundLibrary::shared().find(name); }

// Turns the upright axis about z: 0 leaves (0, 1, 0), while 75 degrees gives about (-0.97, 0.26,
// 0), nearly lying on its side.
glm::vec3 tiltedAxis(float degreesAboutZ) {
  return glm::angleAxis(glm::radians(degreesAboutZ), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0);
}

}  // namespace

// Registration comes first because the build steps read the meshes by name. Confetti is kept in
// the store but left out of `targets_`, as it is an effect and not something to shoot.
TargetLibrary::TargetLibrary() {
  registerMeshes();
  buildFruit();
  buildExtras();
  buildEnemies();
  buildMoney();
  confetti_ = keep(effects::confetti("confetti"));
  for (const auto* list : {&fruit_, &extras_, &enemies_, &money_})
    targets_.insert(targets_.end(), list->begin(), list->end());
}

// Built on the first call and shared from then on, so that call bears the cost of cutting all the
// meshes.
const TargetLibrary& TargetLibrary::shared() {
  static const TargetLibrary library;
  return library;
}

// Takes the template over and returns its lasting address. The container must keep the addresses
// of old elements valid as it grows, because earlier pointers are already in use.
const sf::Template* TargetLibrary::keep(sf::Template t) {
  store_.push_back(std::move(t));
  return &store_.back();
}

// Searches the whole store in the order of keeping, effects included, and returns the first match
// or null.
const sf::Template* TargetLibrary::find(std::string_view name) const {
  for (const sf::Template& t : store_) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

// Each fruit gets its own juice and splat in its skin colour, then a target that points to both.
void TargetLibrary::buildFruit() {
  struct Fruit {
    const char* name;
    const char* tag;
    glm::vec3 skin;
    glm::vec3 inside;
    // 0 means the fruit is not cut but split into its separate parts, as with the grapes and their
    // berries.
    int wedges;
    float axisTilt;  // degrees about z of the axis the wedges turn about
    float spin;
  };
  // Unlock order; the later, bigger fruit score more.
  const Fruit kinds[kFruitKinds] = {
      {"apple", "score10", pal::kApple, pal::kAppleInside, 6, 0.0f, 110.0f},
      {"lemon", "score10", pal::kLemon, pal::kLemonInside, 6, 75.0f, -130.0f},
      {"orange", "score10", pal::kOrange, pal::kOrangeInside, 8, 0.0f, 100.0f},
      {"grapes", "score15", pal::kGrapes, pal::kGrapesInside, 0, 0.0f, -90.0f},
      {"pineapple", "score15", pal::kPineapple, pal::kPineappleInside, 6, 0.0f, 80.0f},
      {"guava", "score15", pal::kGuava, pal::kGuavaInside, 6, 0.0f, -120.0f},
      {"papaya", "score15", pal::kPapaya, pal::kPapayaInside, 6, -20.0f, 100.0f},
  };
  // Each kind's splat is turned 53 degrees further than the last, from 0 for the apple to 318 for
  // the papaya, so no two kinds share an angle.
  float splatTurn = 0.0f;
  for (const Fruit& f : kinds) {
    const sf::MeshData mesh = meshData(f.name);
    const std::vector<sf::MeshPiece> cut = f.wedges > 0 ? fruitPieces(mesh, f.wedges, f.inside, tiltedAxis(f.axisTilt))
                                                        : partPieces(mesh);
    Burst burst{keep(effects::juice(std::string(f.name) + " juice", f.skin)),
                keep(effects::splat(std::string(f.name) + " splat", f.skin, splatTurn))};
    splatTurn += 53.0f;
    fruit_.push_back(keep(burstTarget({f.name, f.tag, registerPieces(f.name, cut), content::material(kToonMaterial),
                                       burst, 1.2f, 0.42f, f.spin, nullptr})));
  }
}

// Both extras share one gold burst. The coin is cut about z rather than the default upright axis,
// and goes straight to cutWedges without being split into parts first.
void TargetLibrary::buildExtras() {
  const Burst gold{keep(effects::juice("gold juice", pal::kGold)), keep(effects::crystals("gold sparkle", pal::kGold))};
  // A gold coin, spinning to show its face and edge.
  const auto coinCut = registerPieces("gold coin", sf::cutWedges(meshData("coin"), 6, sf::rgb(0xE8A317), {0, 0, 1}));
  extras_.push_back(keep(burstTarget({"gold coin", kExtrasTag, coinCut, content::material(kGlossMaterial), gold, 1.4f,
                                      0.42f, 200.0f, sound(sounds::kCoinDing)})));
  // A golden apple: the apple's body gilded, its leaf kept green.
  std::vector<sf::MeshData> parts = connectedParts(meshData("apple"));
  sf::MeshData golden;
  // Part 0 is the largest, which is taken to be the body. The others are appended with their
  // colours unchanged, and fruitPieces can separate them again because no position has moved.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i == 0) {
      // Shades the gold by height: the factor is 0.85 at y = -0.3 and 1.0 at y = 0.3, so the
      // underside looks darker.
      for (sf::Vertex& v : parts[i].vertices) v.color = pal::kGold * (0.85f + 0.25f * (v.position.y + 0.3f));
    }
    golden.append(parts[i]);
  }
  const auto appleCut = registerPieces("golden apple", fruitPieces(golden, 6, pal::kAppleInside));
  extras_.push_back(keep(burstTarget({"golden apple", kExtrasTag, appleCut, content::material(kGlossMaterial), gold,
                                      1.25f, 0.42f, 150.0f, sound(sounds::kCoinDing)})));
}

// Unlike fruit, these are drawn as one mesh on the root and carry no piece children. Their debris
// comes from separate templates, set on `bombblast` or `brok_glash`.
void TargetLibrary::buildEnemies() {
  // The bomb: near black, a glowing fuse that throws sparks, spinning in the field's plane.
  const sf::Template* blast = keep(effects::blast("bomb blast"));
  sf::Template bomb;
  bomb.name = "bomb";
  bomb.localScale = glm::vec3(1.25f);
  bomb.build = [blast](sf::SceneObject& root) {
    root.add<sf::Renderer>(content::mesh("bomb"), content::material(kGlossMaterial));
    // Centred slightly below the origin, while the fuse sparks start far above the sphere, at y =
    // 0.575.
    root.add<sf::Collider>(sf::ColliderShape::sphere(0.4f)).setCenter({0.0f, -0.05f, 0.0f});
    // A child of its own, so the emitter can sit at the fuse tip and still follow the bomb as it
    // moves and turns.
    auto& sparks = root.scene().create("fuse sparks", &root);
    sparks.setLocalPosition({0.144f, 0.575f, 0.0f});
    sf::ParticleSettings s;
    s.rate = 40.0f;
    s.loop = true;
    s.lifetime = {0.15f, 0.35f};
    s.size = {0.04f, 0.09f};
    s.coneAngle = 70.0f;
    s.speed = {0.8f, 1.8f};
    // Without gravity the sparks fly out straight instead of dropping.
    s.gravityFactor = 0.0f;
    s.color = glm::vec4(1.0f, 0.85f, 0.35f, 1.0f);
    s.colorOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 0.25f, 0.15f, 0.0f)}};
    sparks.add<sf::ParticleEmitter>(s);
    auto& boom = root.add<sf::AudioSource>(sound(sounds::kBombDebris));
    auto& b = root.add<game::bombblast>();
    // Captured as a pointer into the store, so every bomb shares the one blast template.
    b.splator = blast;
    b.blastsound = &boom;
    root.add<game::powermover>();
    root.add<game::powedes>();
  };
  enemies_.push_back(keep(std::move(bomb)));

  // Glass and ice shatter the same way into their own shards.
  struct Breakable {
    const char* name;
    const char* tag;
    const char* mesh;
    const char* material;
    glm::vec3 color;
    sf::ColliderShape shape;
    float scale;
    std::string_view breakSound;
  };
  const Breakable kinds[] = {
      {"ice", "snowsplator", "ice_block", kIceMaterial, pal::kIce, sf::ColliderShape::box(glm::vec3(0.4f)), 1.1f,
       sounds::kIceBreak},
      {"glass", "", "glass_bottle", kGlassMaterial, pal::kGlass, sf::ColliderShape::capsule(0.25f, 0.96f), 1.25f,
       sounds::kGlassBreak},
  };
  for (const Breakable& k : kinds) {
    const std::string name = k.name;
    const sf::MaterialHandle material = content::material(k.material);
    // The shards are cut from the same mesh and drawn with the same material as the whole object,
    // so the debris matches what broke.
    const sf::Template* brokeg = keep(effects::shards(
        name + " shards", registerPieces(name + " shard", sf::cutChunks(meshData(k.mesh), 8, k.color, 3)), material));
    // Mixed 35% toward white, and the dust below 60%: a colour channel of 0.5 becomes 0.675 in the
    // crystals and 0.8 in the dust.
    const sf::Template* sparkle = keep(
        effects::crystals(name + " crystals", glm::mix(k.color, glm::vec3(1.0f), 0.35f)));
    const sf::Template* puff = keep(effects::dust(name + " dust", glm::mix(k.color, glm::vec3(1.0f), 0.6f)));
    sf::Template t;
    t.name = name;
    t.tag = k.tag;
    t.localScale = glm::vec3(k.scale);
    // Copies all it needs, because `k` and the table are gone by the time a target is built. The
    // sound is looked up once here, whereas the bomb looks its sound up on each build.
    t.build = [mesh = std::string(k.mesh), material, shape = k.shape, brokeg, sparkle, puff,
               snd = sound(k.breakSound)](sf::SceneObject& root) {
      root.add<sf::Renderer>(content::mesh(mesh), material);
      root.add<sf::Collider>(shape);
      auto& crack = root.add<sf::AudioSource>(snd);
      auto& b = root.add<game::brok_glash>();
      b.brokeg = brokeg;
      b.splator = sparkle;
      b.splatorice = puff;
      b.blastsound = &crack;
      root.add<game::rotation>().speed = 45.0f;
      root.add<game::powermover>();
      root.add<game::powedes>();
    };
    enemies_.push_back(keep(std::move(t)));
  }
  // Depends on the order of the pushes above: 0 is the bomb, 1 the ice and 2 the glass, so this
  // picks bomb and glass. A new enemy put in before the glass would shift the choice.
  moneyEnemies_ = {enemies_[0], enemies_[2]};
}

// The pig and the gullak share one coin burst, while each diamond has a burst in its own deep
// colour.
void TargetLibrary::buildMoney() {
  const Burst coins{keep(effects::juice("coin juice", pal::kGold)),
                    keep(effects::crystals("coin sparkle", pal::kGold))};
  const auto pigCut = registerPieces("pig", fruitPieces(meshData("piggy_bank"), 6, sf::rgb(0xFFD0E0)));
  const auto potCut = registerPieces("gullak", fruitPieces(meshData("money_pot"), 6, sf::rgb(0x8A3A1E)));
  // The gems in colours that no fruit, ice or glass has.
  auto gem = [](glm::vec3 deep, glm::vec3 light) {
    sf::MeshData m = meshData("gem");
    // Maps the normal's y from -1..1 to 0..1: faces pointing down get the deep colour, sideways
    // ones an even mix, upward ones the light colour. This gives the facets contrast before the
    // gem is cut.
    for (sf::Vertex& v : m.vertices) v.color = glm::mix(deep, light, v.normal.y * 0.5f + 0.5f);
    return m;
  };
  const glm::vec3 violet = sf::rgb(0x8E3BFF), rose = sf::rgb(0xFF2E7E);
  const auto d1Cut = registerPieces("diamond1", fruitPieces(gem(violet, sf::rgb(0xE0C4FF)), 4, sf::rgb(0xF0E6FF)));
  const auto d2Cut = registerPieces("diamond2", fruitPieces(gem(rose, sf::rgb(0xFFC4DC)), 4, sf::rgb(0xFFE6F0)));
  const Burst violetBurst{keep(effects::juice("diamond1 juice", violet)),
                          keep(effects::crystals("diamond1 sparkle", violet))};
  const Burst roseBurst{keep(effects::juice("diamond2 juice", rose)),
                        keep(effects::crystals("diamond2 sparkle", rose))};
  const sf::MaterialHandle toon = content::material(kToonMaterial), gloss = content::material(kGlossMaterial);
  // The order of these four pushes is also their order at the end of `targets_`.
  money_.push_back(
      keep(burstTarget({"pig", kExtrasTag, pigCut, toon, coins, 1.25f, 0.48f, 90.0f, sound(sounds::kPiggyCrack)})));
  money_.push_back(keep(burstTarget(
      {"diamond1", kExtrasTag, d1Cut, gloss, violetBurst, 1.5f, 0.36f, 160.0f, sound(sounds::kDiamondChime)})));
  money_.push_back(keep(burstTarget(
      {"diamond2", kExtrasTag, d2Cut, gloss, roseBurst, 1.7f, 0.36f, -160.0f, sound(sounds::kDiamondChime)})));
  money_.push_back(
      keep(burstTarget({"gullak", kExtrasTag, potCut, toon, coins, 1.25f, 0.45f, 70.0f, sound(sounds::kCoinShower)})));
}

}  // namespace content
