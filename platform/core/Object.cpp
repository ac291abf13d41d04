/*
 * Gives each object the next number from an atomic counter, starting at 1, and a fresh life token.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
} // namespace

Object::Object() : m_instanceId(g_nextInstanceId.fetch_add(1)), m_life(std::make_shared<char>(0)) {}

Object::~Object() = default;
