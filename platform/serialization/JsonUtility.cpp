#include "platform/serialization/JsonUtility.h"
