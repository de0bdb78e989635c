// Intentionally empty: keeps a library target valid before its folder has code.
