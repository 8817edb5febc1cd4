#pragma once
#include "shared/RecordBytes.h"
