// Keeps the library of the windows' rules a library while it has no rules yet.
