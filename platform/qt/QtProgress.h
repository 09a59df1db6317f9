// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "platform/Platform.h"

namespace kistrel::platform::qt {

// Runs the work on its own thread under a progress dialog owned by `owner`
// (which may be null), as Dialogs::runWithProgress says: the dialog, object
// name "progressDialog", shows the latest report in its label
// "progressText" and has a button "progressCancel". Answers whether the
// user cancelled.
bool runProgressDialog(QWidget* owner, const ProgressDialogSetup& setup, const ProgressWork& work);

}  // namespace kistrel::platform::qt
