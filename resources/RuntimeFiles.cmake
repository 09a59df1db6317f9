# SPDX-License-Identifier: GPL-3.0-or-later
# The files the program looks up in its own folder (the executable's
# folder): the two tile strips, the failure sound and the help text. Copied
# beside the built executable and installed beside the installed one.
set(KISTREL_RUNTIME_FILES default.bmp default_32.bmp fail.wav readme.txt)
