// The month file's lines in file order, held one after another in one
// block: a month of lines costs a few allocations, not one a line. The scan
// also looks at the empty position after the last line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace almanac {

class LineTable {
 public:
  class Iterator {
   public:
    using value_type = std::string_view;
    Iterator(const LineTable& table, std::size_t at) : table_(&table), at_(at) {}
    std::string_view operator*() const { return (*table_)[at_]; }
    Iterator& operator++() { return ++at_, *this; }
    bool operator==(const Iterator& other) const = default;

   private:
    const LineTable* table_;
    std::size_t at_;
  };
  using iterator = Iterator;
  using const_iterator = Iterator;

  LineTable() = default;
  LineTable(std::initializer_list<std::string_view> lines);

  /// Room for `lines` lines of `bytes` bytes in all.
  void reserve(std::size_t lines, std::size_t bytes);
  void push_back(std::string_view line) {
    bytes_.insert(bytes_.end(), line.begin(), line.end());  // made in place, unlike a text's append
    ends_.push_back(bytes_.size());
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_.data() + start, ends_[i] - start);
  }
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

  bool operator==(const LineTable& other) const = default;

 private:
  std::vector<char> bytes_;
  std::vector<std::size_t> ends_;
};

}  // namespace almanac
