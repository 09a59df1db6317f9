// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Settings.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "core/FileReplacement.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal conversion in the manner of atoi: leading white space, an optional
// sign, digits up to the first non-digit; no digits give 0. A value past the
// 32-bit range saturates instead of overflowing.
std::int32_t decimalValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;  // stays far from overflow
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);  // -2^31 is representable
}

struct Key {
  std::string_view name;
  std::int32_t Settings::*field;
};

// The order in which the file lists the fields, which is not the record's.
constexpr Key kKeys[] = {
    {"Top:", &Settings::top},
    {"Left:", &Settings::left},
    {"Bottom:", &Settings::bottom},
    {"Right:", &Settings::right},
};

// A size that fits 32 bits, with the far edge moved in to match.
int fittedFarEdge(std::int32_t nearEdge, std::int32_t farEdge) {
  const std::int64_t size = std::int64_t{farEdge} - nearEdge;
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  if (size > kMax) return static_cast<int>(nearEdge + kMax);
  if (size < kMin) return static_cast<int>(nearEdge + kMin);
  return farEdge;
}

}  // namespace

void SetDefaultSettings(Settings& settings) {
  settings.top = 80;
  settings.left = 120;
  settings.right = 840;
  settings.bottom = 620;
}

void ParseSettings(Settings& settings, std::string_view text) {
  Settings read{};
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) {
    for (const Key& key : kKeys) {
      if (line.starts_with(key.name)) {
        read.*key.field = decimalValue(line.substr(key.name.size()));
        break;
      }
    }
  }
  settings = read;
}

void ReadSettings(Settings& settings, const std::string& path) {
  const std::optional<FilePrefix> text = readFilePrefix(path, kMaxSettingsFileBytes);
  if (text) {
    ParseSettings(settings, text->bytes);
  } else {
    SetDefaultSettings(settings);
  }
}

std::string SettingsText(const Settings& settings) {
  std::string text;
  for (const Key& key : kKeys) {
    if (!text.empty()) text += "\r\n";
    text += key.name;
    text += std::to_string(settings.*key.field);
  }
  return text;
}

bool WriteSettings(const Settings& settings, const std::string& path) {
  return replaceFile(path, SettingsText(settings));
}

void RememberWindowRect(Settings& settings, const platform::Rect& outer) {
  // The rectangle asked for, reported back, is no change; its far edges may
  // have been cut to ask for it.
  if (outer == RequestedWindowRect(settings)) return;
  if (outer.left > 0 && outer.right < 2000) {
    settings.top = outer.top;
    settings.left = outer.left;
    settings.right = outer.right;
    settings.bottom = outer.bottom;
  }
}

platform::Rect RequestedWindowRect(const Settings& settings) {
  return platform::Rect{settings.left, settings.top, fittedFarEdge(settings.left, settings.right),
                        fittedFarEdge(settings.top, settings.bottom)};
}

}  // namespace kistrel
