// The triangle records of every mesh: TRIANGLE (drawn and collided), CTRIANGLE (built and drawn), PooledPoint.
#pragma once

#include "math/point3d.h"

namespace game {

// Texture coordinate of one corner.
struct TexCoord {
    double s = 0, t = 0;
};

// A drawable, collidable triangle of a scene.
struct TRIANGLE {
    Point3D vertex[3];
    Point3D normal;                                       // unit face normal
    Point3D* vertexNormal[3] = {nullptr, nullptr, nullptr}; // shared normals of smooth scenes
    TexCoord texCoord[3];
    double radius = 0;                                    // centroid to farthest corner
    int texture = 0;                                      // OpenGL texture name
};

// A build / effect triangle: one normal per corner, no texture of its own.
struct CTRIANGLE {
    Point3D vertex[3];
    Point3D normal[3];
    TexCoord texCoord[3];

    CTRIANGLE() = default;
    // s and t carry the texture coordinates of corners 0, 1, 2 in their x, y, z.
    CTRIANGLE(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& s, const Point3D& t) {
        vertex[0] = p0;
        vertex[1] = p1;
        vertex[2] = p2;
        texCoord[0] = {s.x, t.x};
        texCoord[1] = {s.y, t.y};
        texCoord[2] = {s.z, t.z};
    }
};

// One pooled point (the element of the normal pool and of the rock's attractor list).
struct PooledPoint {
    Point3D point;
};

} // namespace game
