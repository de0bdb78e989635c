"""The drawing code of make_art.py, one module per kind of picture."""
