// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

namespace kistrel::platform::qt {

// Makes the application object in this process at once, without first
// trying the platform plugin in a child process: that trial starts the
// desktop's whole connection twice and is most of a start's time.
//
// Qt cannot report a platform plugin that fails to start (it ends the
// process), so while the object is being made its messages are held back:
// after a good start they go on to the message handler there was, and when
// the plugin fails they are dropped and `noDisplay` runs instead, which must
// end the process (Qt cannot go on).
std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const std::function<void()>& noDisplay);

}  // namespace kistrel::platform::qt
