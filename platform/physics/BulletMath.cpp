/*
 * Copies vectors and quaternions between the two maths libraries one component at a time, with no
 * change of axes, sign or scale.
 */
#include "platform/physics/BulletMath.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

btVector3 BulletMath::ToBullet(Vector3 v)
{
    return {v.x, v.y, v.z};
}

btQuaternion BulletMath::ToBullet(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}

btTransform BulletMath::ToBullet(Vector3 position, Quaternion rotation)
{
    // Bullet's constructor takes the rotation first, the reverse of this function's parameters.
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 BulletMath::FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

Quaternion BulletMath::FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
