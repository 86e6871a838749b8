// The matrix stacks, kept on the CPU in float as Mesa keeps them, and the GLU helpers that build on them.
#include "layer.h"

#include <cmath>

namespace webgl {

namespace {

// The stack glMatrixMode chose.
std::vector<Matrix>& Stack() {
    // Looked up anew at each call, so a change of context or of mode takes effect at once. A mode
    // that is neither projection nor texture falls through to the modelview.
    Layer& layer = Current();
    if (layer.matrixMode == GL_PROJECTION) return layer.projection;
    if (layer.matrixMode == GL_TEXTURE) return layer.texture;
    return layer.modelview;
}

// back() needs a stack that is not empty: each starts with one identity matrix, and glPopMatrix
// leaves the last one in place.
Matrix& Top() { return Stack().back(); }

// The new matrix goes on the right, so the transform given last acts on a point first. After
// glTranslatef(5, 0, 0) and glScalef(2, 2, 2) on an identity, x = 1 is scaled to 2 and then moved
// to 7.
void MultiplyTop(const Matrix& m) { Top() = Multiply(Top(), m); }

// Mesa's rotation: the sine and cosine worked out in double from the angle in float; about one axis alone
// the matrix is built directly (its ones stay exactly one), otherwise from the axis made a unit vector.
Matrix Rotation(float degrees, float x, float y, float z) {
    Matrix m = Identity();
    const float s = static_cast<float>(std::sin(degrees * M_PI / 180.0));
    const float c = static_cast<float>(std::cos(degrees * M_PI / 180.0));
    // m[column * 4 + row]
    if (x == 0 && y == 0 && z != 0) {
        // Only the sign of z counts here, not its length; a negative one flips the sine. At 90
        // degrees with z = 1, m[1] is 1 and m[4] is -1, which takes (1, 0) to (0, 1).
        m[0] = c;
        m[5] = c;
        m[4] = z < 0 ? s : -s;
        m[1] = z < 0 ? -s : s;
        return m;
    }
    if (x == 0 && z == 0 && y != 0) {
        m[0] = c;
        m[10] = c;
        m[8] = y < 0 ? -s : s;
        m[2] = y < 0 ? s : -s;
        return m;
    }
    if (y == 0 && z == 0 && x != 0) {
        m[5] = c;
        m[10] = c;
        m[9] = x < 0 ? s : -s;
        m[6] = x < 0 ? -s : s;
        return m;
    }
    const float length = std::sqrt(x * x + y * y + z * z);
    // An axis this short has no usable direction, and dividing by a zero length would fill the
    // matrix with NaN. m is still the identity here, so the call rotates nothing.
    if (length <= 1.0e-4f) return m;
    x /= length;
    y /= length;
    z /= length;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, yz = y * z, zx = z * x;
    const float xs = x * s, ys = y * s, zs = z * s, one = 1.0f - c;
    m[0] = (one * xx) + c;
    m[4] = (one * xy) - zs;
    m[8] = (one * zx) + ys;
    m[1] = (one * xy) + zs;
    m[5] = (one * yy) + c;
    m[9] = (one * yz) - xs;
    m[2] = (one * zx) - ys;
    m[6] = (one * yz) + xs;
    m[10] = (one * zz) + c;
    return m;
}

Matrix Translation(float x, float y, float z) {
    Matrix m = Identity();
    // The translation is the fourth column, elements 12 to 14; Transform scales it by w, so a
    // direction given with w = 0 is not moved.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix Scaling(float x, float y, float z) {
    Matrix m = Identity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

} // namespace

Matrix Identity() { return Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix Multiply(const Matrix& a, const Matrix& b) {
    // Built apart from a and b, as MultiplyTop assigns the result over the matrix it passes as a.
    Matrix out{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
    return out;
}

std::array<float, 4> Transform(const Matrix& m, float x, float y, float z, float w) {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    return out;
}

} // namespace webgl

using namespace webgl;

extern "C" {

void glMatrixMode(GLenum mode) { Current().matrixMode = mode; }
void glLoadIdentity(void) { Top() = Identity(); }

// Mesa's stacks hold 32 modelview and 32 projection matrices; a push beyond them is refused, as there.
void glPushMatrix(void) {
    std::vector<Matrix>& stack = Stack();
    // The copy of the top lets the calls that follow build on the same matrix until glPopMatrix
    // brings the old one back.
    if (stack.size() < 32) stack.push_back(stack.back());
}

void glPopMatrix(void) {
    std::vector<Matrix>& stack = Stack();
    // The last matrix stays, since Top reads the back of the stack without a check.
    if (stack.size() > 1) stack.pop_back();
}

void glLoadMatrixf(const GLfloat* m) {
    for (int k = 0; k < 16; ++k) Top()[k] = m[k];
}

void glMultMatrixf(const GLfloat* m) {
    Matrix b{};
    for (int k = 0; k < 16; ++k) b[k] = m[k];
    MultiplyTop(b);
}

void glMultMatrixd(const GLdouble* m) {
    Matrix b{};
    for (int k = 0; k < 16; ++k) b[k] = static_cast<float>(m[k]);
    MultiplyTop(b);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { MultiplyTop(Translation(x, y, z)); }
void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { MultiplyTop(Rotation(angle, x, y, z)); }
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    glRotatef(static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) { MultiplyTop(Scaling(x, y, z)); }
void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    glScalef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
    const float l = static_cast<float>(left), r = static_cast<float>(right);
    const float b = static_cast<float>(bottom), t = static_cast<float>(top);
    const float n = static_cast<float>(zNear), f = static_cast<float>(zFar);
    Matrix m = Identity();
    // Maps left to -1 and right to 1 together with m[12]. With left 0 and right 800, m[0] is
    // 0.0025 and m[12] is -1, so x = 800 gives 2 - 1 = 1.
    m[0] = 2.0f / (r - l);
    m[5] = 2.0f / (t - b);
    // Negative because the eye looks down -z: z = -zNear comes out at -1 and z = -zFar at 1.
    m[10] = -2.0f / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    MultiplyTop(m);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
    glOrtho(left, right, bottom, top, -1, 1);
}

// The perspective worked out in double, then multiplied in as the driver takes a double matrix.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy / 2 * M_PI / 180;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    // Each of these would be a division by zero below; the current matrix is then left as it was.
    if (depth == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    GLdouble m[16] = {0};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / depth;
    // With zNear 1 and zFar 3, m[10] is -2 and m[14] is -3. The -1 in m[11] makes w equal to -z,
    // so z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
    m[11] = -1;
    m[14] = -2 * zNear * zFar / depth;
    glMultMatrixd(m);
}

// The camera: forward, side and up made in float, the eye moved to the origin after.
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    auto normalize = [](float* v) {
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length == 0) return;
        for (int k = 0; k < 3; ++k) v[k] /= length;
    };
    auto cross = [](const float* a, const float* b, float* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    float forward[3] = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                        static_cast<float>(centerZ - eyeZ)};
    const float upGiven[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    float side[3], up[3];
    normalize(forward);
    cross(forward, upGiven, side);
    // The given up vector need not be at right angles to forward, so side can come out shorter
    // than one. The up made from side and forward is then of unit length without a step of its
    // own.
    normalize(side);
    cross(side, forward, up);
    // Listed column by column: side, up and the reversed forward are the rows. An eye at (0, 0, 5)
    // looking at the origin with y up gives the identity here, and the translation below puts the
    // origin at z = -5.
    const GLfloat m[16] = {side[0], up[0], -forward[0], 0, side[1], up[1], -forward[1], 0,
                           side[2], up[2], -forward[2], 0, 0,       0,     0,           1};
    glMultMatrixf(m);
    glTranslated(-eyeX, -eyeY, -eyeZ);
}

} // extern "C"
