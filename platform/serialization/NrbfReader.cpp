#include "platform/serialization/NrbfReader.h"
