# SPDX-License-Identifier: GPL-3.0-or-later
"""Generators of the pictures and the sound that Kistrel ships."""
