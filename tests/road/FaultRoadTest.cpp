#include <gtest/gtest.h>

#include "Road.h"
