#include "platform/serialization/JsonValue.h"
