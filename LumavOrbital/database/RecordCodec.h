#pragma once
// The record codec frame is shared with the drawing library's copy of the record store.
#include "shared/RecordCodec.h"
