"""Vector art of the game: SVG sources built in code, rendered to PNG with rsvg-convert."""
