#pragma once
// An installed program's first start: a new user has no database and no cfg.ini yet.

// Copies the empty agency database the installation carries to the user's default
// database when it is missing, and makes a cfg.ini selecting it when there is none, so a
// new user reaches the login at once. Does nothing for a portable program or when the
// user's cfg.ini selects another database. Problems are reported on standard error; the
// start-up then offers the connection dialog as usual.
void PrepareUserData();
