#pragma once
// Conversions between our math types and Bullet's, for the physics module's .cpp files. Both use
// the same axes and the same quaternion algebra, so values carry over component by component.

class btQuaternion;
class btTransform;
class btVector3;
struct Quaternion;
struct Vector3;

struct BulletMath {
    static btVector3 ToBullet(Vector3 v);
    static btQuaternion ToBullet(Quaternion q);
    static btTransform ToBullet(Vector3 position, Quaternion rotation);
    static Vector3 FromBullet(const btVector3& v);
    static Quaternion FromBullet(const btQuaternion& q);
};
