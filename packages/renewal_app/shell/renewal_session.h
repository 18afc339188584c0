#pragma once
// The session value lives with the session views; the frame's files include it from here.
#include "renewal_app/sessions/renewal_session.h"
