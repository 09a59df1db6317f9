"""Generators of the pictures and the sound that Kistrel ships."""
