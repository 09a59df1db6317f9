// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How late a limit may be noticed in a test, beyond the limit itself. Tests
// of limits check that a search stops instead of running on, never how fast
// it stops (that is measured in bench/): the work between two looks at the
// clock takes milliseconds in a plain build, many times that under the
// sanitizers on a machine busy with other tests.
namespace kistrel::test_support {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr double kClockSlack = 8.0;
#else
inline constexpr double kClockSlack = 1.0;
#endif

}  // namespace kistrel::test_support
