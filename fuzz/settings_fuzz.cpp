// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the settings reader: any text gives a record, and the
// file written for that record reads back as the same record.
#include <string_view>

#include "FuzzFolder.h"
#include "shell/Settings.h"

using kistrel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kistrel::fuzz::FuzzFolder folder;
  const std::string path = folder.write("cfg.ini", data, size);
  kistrel::Settings read{};
  kistrel::ReadSettings(read, path);
  kistrel::Settings parsed{};
  kistrel::ParseSettings(parsed, std::string_view(reinterpret_cast<const char*>(data), size));
  if (size <= kistrel::kMaxSettingsFileBytes) require(read == parsed);

  kistrel::Settings back{};
  kistrel::ParseSettings(back, kistrel::SettingsText(read));
  require(back == read);
  const kistrel::platform::Rect rect = kistrel::RequestedWindowRect(read);
  require(rect.left == read.left && rect.top == read.top);
  return 0;
}
