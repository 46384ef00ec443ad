#include "platform/render/GlProgram.h"

#include <vector>

namespace sc::gfx {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum type, const char* prelude, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* parts[3] = {GlProgram::header(GlProgram::currentDialect()), prelude, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderDialect GlProgram::currentDialect() {
    return epoxy_is_desktop_gl() ? ShaderDialect::Desktop330 : ShaderDialect::Es300;
}

const char* GlProgram::header(ShaderDialect dialect) {
    // highp everywhere: the world positions and the shadow-map depths need it, and it is
    // what desktop GLSL computes in anyway, so both dialects give the same pixels.
    if (dialect == ShaderDialect::Es300)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

std::unique_ptr<GlProgram> GlProgram::build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error,
                                            const char* vertexPrelude) {
    std::string detail;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexPrelude, vertexSource, detail);
    if (vs == 0) {
        error = "shader '" + name + "' vertex stage: " + detail;
        return nullptr;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, "", fragmentSource, detail);
    if (fs == 0) {
        glDeleteShader(vs);
        error = "shader '" + name + "' fragment stage: " + detail;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached as well as deleted, so the driver frees the compiled stages now: the
    // linked program keeps its own copy, and an attached shader lives as long as it.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        error = "shader '" + name + "' link: " + text.data();
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

void GlProgram::releaseCompiler() {
    // Core in ES and in desktop GL 4.1; a 3.3 context has it through the extension only.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
        epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();
}

GlProgram::~GlProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

} // namespace sc::gfx
