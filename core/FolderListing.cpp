// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kistrel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcards as the desktop's own listing takes them: "*" any run, "?" any one
// character, letters without regard to case. "*.*" is every name, a name
// without a dot included, as on Windows.
bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starAt = std::string_view::npos;  // pattern position after the last "*"
  std::size_t starName = 0;                     // name position that "*" was tried from
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = ++p;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The digit run starting at `at`, without its leading zeros.
std::string_view digitRun(std::string_view text, std::size_t at, std::size_t& end) {
  end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  std::size_t first = at;
  while (first + 1 < end && text[first] == '0') ++first;
  return text.substr(first, end - first);
}

}  // namespace

// Letters compare without regard to case, as people read a folder; two names
// that are equal that way (or differ only in leading zeros) fall back to
// their exact bytes, so the order is total and a listing never holds ties.
bool naturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t endA = 0;
      std::size_t endB = 0;
      const std::string_view numberA = digitRun(a, i, endA);
      const std::string_view numberB = digitRun(b, j, endB);
      // Without leading zeros the longer run is the larger number, and runs
      // of one length compare digit by digit: no overflow for any length.
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
      continue;
    }
    const char ca = lower(a[i]);
    const char cb = lower(b[j]);
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    ++i;
    ++j;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  return a < b;
}

std::vector<std::string> listFolder(const std::string& folder, std::string_view pattern) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return names;
  for (const fs::directory_iterator end; entry != end; entry.increment(error)) {
    if (error) break;
    std::error_code statusError;
    if (!entry->is_regular_file(statusError)) continue;
    std::string name = entry->path().filename().string();
    if (matchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  // An entry that fails to read halfway leaves the names read before it; the
  // loop above stops there rather than spinning on the same error.
  std::sort(names.begin(), names.end(),
            [](const std::string& x, const std::string& y) { return naturalLess(x, y); });
  return names;
}

}  // namespace kistrel
