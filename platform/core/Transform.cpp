/*
 * Stores each pose as local values and derives the world pose from the parent chain on demand.
 * Setters write local values and call MarkDirty, which flags the whole subtree; the world getters
 * call UpdateWorld, which recomputes only what is flagged. World-space setters first convert their
 * argument into the parent's space and then go through the local setters. The parent link and the
 * order of root objects are managed by the World, which SetParent calls to move an object.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

void Transform::SetLocalPosition(Vector3 p)
{
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q)
{
    m_localRotation = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s)
{
    m_localScale = s;
    MarkDirty();
}

// A dirty transform has only dirty descendants, because a child can't become clean without
// cleaning its parent first. That is why the walk can stop at one that is already dirty. Code that
// changes local values or the parent has to come through here, or cached world values go stale.
void Transform::MarkDirty()
{
    if (!m_dirty) {
        m_dirty = true;
        for (Transform* child : m_children)
            child->MarkDirty();
    }
    OnTransformChanged();
}

void Transform::UpdateWorld() const
{
    if (!m_dirty)
        return;
    if (m_parent) {
        // This call also brings the parent up to date, recursively up to the first clean ancestor,
        // so it has to come before m_worldRotation is read directly from the parent below.
        const Matrix4x4& p = m_parent->localToWorldMatrix();
        m_worldPosition = p.MultiplyPoint3x4(m_localPosition);
        m_worldRotation = (m_parent->m_worldRotation * m_localRotation).normalized();
        m_localToWorld = p * Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    } else {
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
        m_localToWorld = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    }
    m_dirty = false;
}

Vector3 Transform::position() const
{
    UpdateWorld();
    return m_worldPosition;
}

Quaternion Transform::rotation() const
{
    UpdateWorld();
    return m_worldRotation;
}

const Matrix4x4& Transform::localToWorldMatrix() const
{
    UpdateWorld();
    return m_localToWorld;
}

// Multiplies the local scales up the chain, uncached: a local 3 under a parent of 2 gives 6.
// Rotations between the levels are not taken into account.
Vector3 Transform::lossyScale() const
{
    const Vector3 s = m_localScale;
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), s) : s;
}

void Transform::SetPosition(Vector3 worldPosition)
{
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition);
}

// World rotation is parent rotation times local rotation, so the parent's inverse goes on the
// left.
void Transform::SetRotation(Quaternion worldRotation)
{
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation)
{
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // Only the rotation is applied to a Self translation, so the distance moved is in world units
    // whatever the scale.
    const Vector3 worldDelta = relativeTo == Space::Self ? TransformDirection(translation) : translation;
    SetPosition(position() + worldDelta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // The side of the product picks the axes: on the right, q turns about the object's own axes;
    // on the left, as in the other branch, about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo)
{
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 worldPoint, Vector3 axis, float degrees)
{
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object itself by the same amount. A half turn
    // about the y axis through the origin takes (2, 0, 0) to (-2, 0, 0).
    SetPosition(worldPoint + q * (position() - worldPoint));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp)
{
    const Vector3 dir = worldTarget - position();
    // A target at this very position gives no direction to look in, so the rotation is left as it
    // is.
    if (dir.sqrMagnitude() > 0.0f)
        SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    return localToWorldMatrix().MultiplyPoint3x4(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    // Undoes translation, rotation and scale in that order. With position (10, 0, 0), no rotation
    // and scale 2, world x 14 becomes 4 and then 2. An axis with scale 0 yields 0 instead of a
    // division by zero.
    const Vector3 local = Quaternion::Inverse(rotation()) * (worldPoint - position());
    const Vector3 s = lossyScale();
    return {s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
            s.z != 0.0f ? local.z / s.z : 0.0f};
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const
{
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const
{
    return localToWorldMatrix().MultiplyVector(localVector);
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const
{
    const Vector3 local = InverseTransformDirection(worldVector);
    const Vector3 s = lossyScale();
    return {s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
            s.z != 0.0f ? local.z / s.z : 0.0f};
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // Parenting to itself or to a descendant would close a loop, and the walks up the parent chain
    // would never end.
    if (newParent == m_parent || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    // The world pose is taken before Reparent, since afterwards m_parent is the new parent. The
    // local values are then solved against that one: world scale 6 under a parent of scale 2
    // becomes local 3.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject()->world().Reparent(*gameObject(), newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = m_parent ? (Quaternion::Inverse(m_parent->rotation()) * worldRot).normalized() : worldRot;
        const Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::one();
        m_localScale = {ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                        ps.z != 0.0f ? worldScale.z / ps.z : 0.0f};
    }
    // Cleared so that MarkDirty doesn't stop early and the children are flagged even if this
    // transform was already dirty.
    m_dirty = false;
    MarkDirty();
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const
{
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->gameObject()->name != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Siblings may share a name, so when the rest of the path isn't found under this child,
        // the search goes on with the next match.
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const
{
    if (!m_parent)
        return gameObject()->world().RootSiblingIndex(*gameObject());
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    // Root objects have no sibling list here, so the call does nothing for them.
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, when the list is one shorter. Moving A in [A, B, C] to index 3
    // leaves [B, C], clamps to 2 and gives [B, C, A]; SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    if (m_parent)
        SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor)
            return true;
    return false;
}
