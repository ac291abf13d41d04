#include "platform/serialization/NrbfWriter.h"
