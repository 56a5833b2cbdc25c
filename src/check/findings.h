// What --check finds: each finding says where, what is wrong and what a run
// will do about it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace almanac {

struct Finding {
  std::string where;   // "JUL.DAT:12", "ALMANAC.CFG record 7", "YESTER.DAT"
  std::string what;    // what is wrong
  std::string effect;  // what a run will do, "a run ..."
  /// Stops or spoils a run; a note otherwise.
  bool harmful = true;
};

class Findings {
 public:
  void add(Finding finding) { all_.push_back(std::move(finding)); }
  const std::vector<Finding>& all() const { return all_; }
  bool anyHarmful() const;
  /// The findings whose place is the file `name`.
  std::size_t countFor(std::string_view name) const;

 private:
  std::vector<Finding> all_;
};

/// "WHERE: WHAT; EFFECT", a note marked as one.
std::string findingLine(const Finding& finding);

/// `text` between double quotes, cut at 40 bytes.
std::string quotedText(std::string_view text);

}  // namespace almanac
