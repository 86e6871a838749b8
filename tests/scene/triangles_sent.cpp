// Counting the triangles sent, with GL's pipeline statistics query.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "scene/triangles_sent.h"

namespace game {

long TrianglesSent(const std::function<void()>& body) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString gives null when no context is current, so that is tested before the search.
    if (!extensions || !std::strstr(extensions, "GL_ARB_pipeline_statistics_query")) return -1;
    GLuint query;
    glGenQueries(1, &query);
    // One query per target can be active, so body must not begin its own; points and lines would
    // count too.
    glBeginQuery(GL_PRIMITIVES_SUBMITTED_ARB, query);
    body();
    glEndQuery(GL_PRIMITIVES_SUBMITTED_ARB);
    GLuint64 count = 0;
    // Waits until GL has finished counting.
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return static_cast<long>(count);
}

} // namespace game
