#pragma once

#include "commands/CommandLayer.h"
