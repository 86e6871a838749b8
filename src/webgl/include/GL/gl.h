// The fixed-function OpenGL 1.x the renderer calls, in the page: types, names and entry points of our own
// layer over WebGL (src/webgl), first on the renderer's include path in the web build.
#pragma once

typedef unsigned int GLenum;
// One byte wide, unlike the four-byte GLenum and GLint, so the two kinds cannot share an array
// passed by pointer.
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
typedef float GLfloat;
// The same plain float as GLfloat: the type itself limits nothing to 0..1.
typedef float GLclampf;
// Immediate mode narrows doubles to float on entry, so the d forms of vertex, normal, texture
// coordinate and colour calls carry no extra precision.
typedef double GLdouble;
typedef double GLclampd;
typedef void GLvoid;

#define GL_FALSE 0
#define GL_TRUE 1

// Primitives.
#define GL_POINTS 0x0000
// Names are distinct only within one parameter's set: GL_LINES, GL_ONE and GL_TRUE are all 1. At
// glEnd this is the one mode that goes to DrawWideLines when the line width is above 1.
#define GL_LINES 0x0001
// Modes 0 to 6 have the same numbers in WebGL, so Assemble returns them unchanged.
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006
// WebGL has no such mode. Assemble rewrites each four corners as two triangles, so 8 corners
// become 12 vertices; one to three corners left over at the end are dropped.
#define GL_QUADS 0x0007
// Drawn as a triangle strip over the same vertices in the same order, since each further pair of
// corners adds two triangles.
#define GL_QUAD_STRIP 0x0008
// Drawn as a triangle fan around the first corner, which fills a convex polygon correctly.
#define GL_POLYGON 0x0009

// Capabilities.
#define GL_CULL_FACE 0x0B44
#define GL_LIGHTING 0x0B50
// While this is on, a colour call outside list compilation also overwrites the lighting material.
// Turning it off leaves the last colour there.
#define GL_COLOR_MATERIAL 0x0B57
#define GL_FOG 0x0B60
#define GL_DEPTH_TEST 0x0B71
// Immediate mode stores normals exactly as given, without bringing them to unit length.
#define GL_NORMALIZE 0x0BA1
#define GL_BLEND 0x0BE2
#define GL_SCISSOR_TEST 0x0C11
#define GL_TEXTURE_2D 0x0DE1
#define GL_LIGHT0 0x4000

// Buffers, tests and blending.
#define GL_DEPTH_BUFFER_BIT 0x00000100
// The clear masks are single bits, so they can be joined with | in one glClear.
#define GL_COLOR_BUFFER_BIT 0x00004000
#define GL_NEVER 0x0200
#define GL_LESS 0x0201
#define GL_EQUAL 0x0202
#define GL_LEQUAL 0x0203
#define GL_GREATER 0x0204
#define GL_NOTEQUAL 0x0205
#define GL_GEQUAL 0x0206
#define GL_ALWAYS 0x0207
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#define GL_FRONT 0x0404
#define GL_BACK 0x0405
#define GL_FRONT_AND_BACK 0x0408

// glPushAttrib's groups.
#define GL_CURRENT_BIT 0x00000001
// These bits are for glPushAttrib alone; they are a separate set from the glClear masks, though
// both are passed as GLbitfield.
#define GL_ENABLE_BIT 0x00002000
#define GL_TEXTURE_BIT 0x00040000

// Matrices and queries.
#define GL_MATRIX_MODE 0x0BA0
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_TEXTURE 0x1702
#define GL_MODELVIEW_MATRIX 0x0BA6
#define GL_PROJECTION_MATRIX 0x0BA7
#define GL_VIEWPORT 0x0BA2
#define GL_MAX_TEXTURE_SIZE 0x0D33
#define GL_MAX_VIEWPORT_DIMS 0x0D3A

// Lighting and fog.
#define GL_AMBIENT 0x1200
#define GL_DIFFUSE 0x1201
#define GL_SPECULAR 0x1202
#define GL_POSITION 0x1203
#define GL_EMISSION 0x1600
#define GL_SHININESS 0x1601
// As the colour material mode it makes each colour call write both materials; GL_AMBIENT or
// GL_DIFFUSE writes just the one.
#define GL_AMBIENT_AND_DIFFUSE 0x1602
#define GL_LIGHT_MODEL_LOCAL_VIEWER 0x0B51
#define GL_LIGHT_MODEL_TWO_SIDE 0x0B52
#define GL_LIGHT_MODEL_AMBIENT 0x0B53
#define GL_FOG_DENSITY 0x0B62
#define GL_FOG_START 0x0B63
#define GL_FOG_END 0x0B64
#define GL_FOG_MODE 0x0B65
#define GL_FOG_COLOR 0x0B66
#define GL_EXP 0x0800
#define GL_EXP2 0x0801

// Textures and pixels.
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
// WebGL has no wrap mode of this number, so it cannot be handed to WebGL as it stands.
#define GL_CLAMP 0x2900
#define GL_REPEAT 0x2901
#define GL_TEXTURE_ENV 0x2300
#define GL_TEXTURE_ENV_MODE 0x2200
#define GL_MODULATE 0x2100
#define GL_DECAL 0x2101
#define GL_REPLACE 0x1E01
// Rows start at multiples of this many bytes: an RGB row 3 pixels wide holds 9 bytes but takes 12
// at alignment 4.
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_PACK_ALIGNMENT 0x0D05
#define GL_UNSIGNED_BYTE 0x1401
#define GL_ALPHA 0x1906
#define GL_RGB 0x1907
#define GL_RGBA 0x1908
#define GL_LUMINANCE 0x1909
#define GL_LUMINANCE_ALPHA 0x190A

// Hints and display lists.
#define GL_PERSPECTIVE_CORRECTION_HINT 0x0C50
#define GL_DONT_CARE 0x1100
#define GL_FASTEST 0x1101
#define GL_NICEST 0x1102
// While a list is compiled, glEnd appends the finished primitive to it, and current values go to
// the list's own copy instead of the layer's.
#define GL_COMPILE 0x1300
#define GL_COMPILE_AND_EXECUTE 0x1301

#ifdef __cplusplus
extern "C" {
#endif

// State.
void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
void glPushAttrib(GLbitfield mask);
// Restores what the latest glPushAttrib saved, so the two calls must pair up.
void glPopAttrib(void);
void glHint(GLenum target, GLenum mode);
void glGetIntegerv(GLenum name, GLint* values);
void glGetDoublev(GLenum name, GLdouble* values);
void glFlush(void);
void glFinish(void);

// Buffers, tests and blending.
void glClear(GLbitfield mask);
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void glClearDepth(GLclampd depth);
void glDepthFunc(GLenum func);
void glBlendFunc(GLenum source, GLenum destination);
void glCullFace(GLenum mode);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
// In immediate mode a width above 1 changes the path of GL_LINES only; strips and loops are still
// drawn as they are. The width is read at glEnd, not at glBegin.
void glLineWidth(GLfloat width);

// Lighting and fog.
void glFogf(GLenum name, GLfloat value);
void glFogi(GLenum name, GLint value);
void glFogfv(GLenum name, const GLfloat* values);
void glLightfv(GLenum light, GLenum name, const GLfloat* values);
void glLightModeli(GLenum name, GLint value);
void glMaterialfv(GLenum face, GLenum name, const GLfloat* values);
// Colour calls act on the ambient, diffuse and combined modes; under another mode they leave those
// two materials alone.
void glColorMaterial(GLenum face, GLenum mode);

// Matrices.
void glMatrixMode(GLenum mode);
void glLoadIdentity(void);
void glPushMatrix(void);
void glPopMatrix(void);
// Sixteen values, column by column: the translation sits in elements 12, 13 and 14.
void glLoadMatrixf(const GLfloat* m);
void glMultMatrixf(const GLfloat* m);
void glMultMatrixd(const GLdouble* m);
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
// The angle is in degrees, unlike the radians of the C math functions.
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void glScaled(GLdouble x, GLdouble y, GLdouble z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar);

// Immediate mode.
void glBegin(GLenum mode);
// Does nothing without a glBegin before it, and draws nothing when no corners remain after
// assembly, as with three corners of GL_QUADS.
void glEnd(void);
// The two-coordinate forms put z at 0. A vertex given outside glBegin and glEnd is dropped.
void glVertex2i(GLint x, GLint y);
void glVertex2f(GLfloat x, GLfloat y);
void glVertex2d(GLdouble x, GLdouble y);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
// Applies to the vertices that follow, until the next normal: each vertex copies the current
// normal, colour and texture coordinate when it is added.
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glNormal3d(GLdouble x, GLdouble y, GLdouble z);
void glTexCoord2f(GLfloat s, GLfloat t);
void glTexCoord2d(GLdouble s, GLdouble t);
// The three-value forms set alpha to 1, so they also undo an earlier translucent colour.
void glColor3f(GLfloat red, GLfloat green, GLfloat blue);
void glColor3d(GLdouble red, GLdouble green, GLdouble blue);
// The values are stored without clamping to 0..1.
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void glColor4d(GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha);

// Display lists.
GLuint glGenLists(GLsizei range);
void glNewList(GLuint list, GLenum mode);
void glEndList(void);
void glCallList(GLuint list);
// Covers consecutive names: list 5 with range 3 means 5, 6 and 7.
void glDeleteLists(GLuint list, GLsizei range);

// Textures and pixels.
void glGenTextures(GLsizei count, GLuint* textures);
void glDeleteTextures(GLsizei count, const GLuint* textures);
void glBindTexture(GLenum target, GLuint texture);
void glTexParameteri(GLenum target, GLenum name, GLint value);
void glTexEnvi(GLenum target, GLenum name, GLint value);
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels);
void glCopyTexSubImage2D(GLenum target, GLint level, GLint xOffset, GLint yOffset, GLint x, GLint y,
                         GLsizei width, GLsizei height);
void glPixelStorei(GLenum name, GLint value);
// The origin is the lower left corner, so the first row written is the bottom one.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  GLvoid* pixels);

#ifdef __cplusplus
}
#endif
