#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/common/SaveRecord.h"

namespace sf {

class SceneObject;

/// Records gathered for one atomic write (`SaveStore::transaction`): all are stored, or none.
class SaveBatch {
 public:
  /// Adds (or replaces, within this batch) a record; nothing is written before the commit.
  void save(std::string_view key, std::int32_t value);
  void save(std::string_view key, float value);
  void save(std::string_view key, bool value);
  void save(std::string_view key, glm::vec3 value);
  /// Records the object's hierarchy path and its active flag.
  void save(std::string_view key, const SceneObject& object);
  void save(std::string_view key, const char*) = delete;  // would silently become a bool

  /// Drops the batch: the commit writes nothing.
  void cancel() { cancelled_ = true; }
  /// True once `cancel()` ran.
  [[nodiscard]] bool cancelled() const { return cancelled_; }
  /// The records to write, one per key, in the order their keys were first saved.
  [[nodiscard]] const std::vector<SaveRecord>& records() const { return records_; }

 private:
  void put(SaveRecord record);

  std::vector<SaveRecord> records_;
  bool cancelled_ = false;
};

}  // namespace sf
