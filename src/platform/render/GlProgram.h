#pragma once
// A linked GLSL program with cached uniform locations. Needs a current GL context for
// its whole life; the renderer owns its programs and destroys them before the context.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace sc::gfx {

// The shading language the current context takes: GLSL 3.30 core on desktop OpenGL,
// GLSL ES 3.00 on OpenGL ES 3.x.
enum class ShaderDialect { Desktop330, Es300 };

class GlProgram {
public:
    // Read from the current context.
    static ShaderDialect currentDialect();
    // The lines put in front of every source body: the version and, for ES, default
    // precisions (ES has none for floats in fragment shaders nor for shadow samplers).
    static const char* header(ShaderDialect dialect);

    // Compiles the bodies (see ShaderSources.h) behind the current context's header, the
    // vertex body also behind `vertexPrelude` (declarations programs share), and links
    // them; on failure returns null with the compiler's log in `error`.
    static std::unique_ptr<GlProgram> build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error,
                                            const char* vertexPrelude = "");
    // Lets the driver free what it keeps for compiling GLSL (Mesa: its parsed built-in
    // functions, several MiB) once every program is built; a later build still works,
    // at the cost of making that again.
    static void releaseCompiler();
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    // -1 for names the linker dropped (setting -1 is a no-op in GL).
    GLint uniform(const char* name);

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace sc::gfx
