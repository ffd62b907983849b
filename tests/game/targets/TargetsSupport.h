#pragma once
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "support/GameFixture.h"

// Parameterised cases print as their name (GoogleTest finds it in the test file's namespace).
namespace {
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace

namespace targettest {

/// Templates with stable addresses, named prefix0, prefix1, ...
class Templates {
 public:
  std::vector<const sf::Template*> make(const std::string& prefix, int count, const std::string& tag = "") {
    std::vector<const sf::Template*> made;
    for (int k = 0; k < count; ++k) {
      store_.push_back(sftest::GameFixture::templ(prefix + std::to_string(k), tag));
      made.push_back(&store_.back());
    }
    return made;
  }
  const sf::Template* one(const std::string& name, const std::string& tag = "") {
    store_.push_back(sftest::GameFixture::templ(name, tag));
    return &store_.back();
  }

 private:
  std::deque<sf::Template> store_;
};

/// Names of the object's children, in the order they were made.
inline std::vector<std::string> childNames(const sf::SceneObject& parent) {
  std::vector<std::string> names;
  for (const sf::SceneObject* c : parent.children()) names.push_back(c->name());
  return names;
}

/// One letter per copy: its name's first letter in capitals ("fruit1" F, "enemy0" E, "extra0" X).
inline std::string pattern(const sf::SceneObject& parent) {
  std::string out;
  for (const std::string& name : childNames(parent)) {
    const char c = name.rfind("extra", 0) == 0 ? 'X' : static_cast<char>(name[0] - 'a' + 'A');
    out.push_back(c);
  }
  return out;
}

/// Names a parameterised case after its `name` field.
struct CaseName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& p) const {
    return p.param.name;
  }
};

/// Number of log lines containing `part`.
inline int linesWith(const sftest::GameFixture& f, const std::string& part) {
  int n = 0;
  for (const std::string& line : f.logLines()) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace targettest
