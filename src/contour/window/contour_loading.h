#pragma once

// The loading command lives with the contour document (contour/document/contour_loading.h);
// the window's units reach it here as before.
#include "contour/document/contour_loading.h"
