/*
 * Collects values to be saved as uniform records, each with a key, a kind, three integers and a
 * text. The save overloads encode their value into that shape and pass it to put, which keeps one
 * record per key.
 */
#include "platform/common/SaveBatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Compat.h"  // std::bit_cast
#include "engine/core/SceneObject.h"

namespace sf {

const char* saveKindName(SaveKind kind) {
  switch (kind) {
    case SaveKind::Int: return "int";
    case SaveKind::Float: return "float";
    case SaveKind::Bool: return "bool";
    case SaveKind::Vec3: return "vec3";
    case SaveKind::Object: return "scene object";
  }
  return "unknown";
}

namespace {

// Keeps the exact bit pattern, sign-extended to 64 bits: 1.0f becomes 1065353216 and -1.0f becomes
// -1082130432. A reader must take the low 32 bits back as a float.
std::int64_t floatBits(float f) { return std::bit_cast<std::int32_t>(f); }

}  // namespace

void SaveBatch::save(std::string_view key, std::int32_t value) {
  put({std::string(key), SaveKind::Int, {value, 0, 0}, {}});
}

void SaveBatch::save(std::string_view key, float value) {
  put({std::string(key), SaveKind::Float, {floatBits(value), 0, 0}, {}});
}

void SaveBatch::save(std::string_view key, bool value) {
  put({std::string(key), SaveKind::Bool, {value ? 1 : 0, 0, 0}, {}});
}

void SaveBatch::save(std::string_view key, glm::vec3 value) {
  put({std::string(key), SaveKind::Vec3, {floatBits(value.x), floatBits(value.y), floatBits(value.z)}, {}});
}

void SaveBatch::save(std::string_view key, const SceneObject& object) {
  put({std::string(key), SaveKind::Object, {object.isActive() ? 1 : 0, 0, 0}, object.path()});
}

void SaveBatch::put(SaveRecord record) {
  auto it = std::find_if(records_.begin(), records_.end(), [&](const SaveRecord& r) { return r.key == record.key; });
  // A repeated key replaces the whole record, kind included, but keeps its original position.
  if (it != records_.end()) {
    *it = std::move(record);
  } else {
    records_.push_back(std::move(record));
  }
}

}  // namespace sf
