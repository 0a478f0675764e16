/*
 * Declares the renderer's OpenGL entry points once, as an X-macro list, and turns that list into a
 * struct of function pointers. Each entry in VENDRIMOOR_GL_FUNCTIONS gives the return type, the
 * name without its gl prefix and the parameter list. The struct expands the list into pointer
 * members that start as nullptr, and load expands the same list again to fill them through a
 * GlResolver. Because both expansions read one list, adding a function takes one X line, and the
 * members and their resolution stay in step. A member is null until load has resolved it, so load
 * has to succeed before any member is called.
 */
#pragma once

// The OpenGL entry points the renderer uses, resolved by name from whatever context is
// current: a Qt context (the window) or a display-less EGL context (the command-line
// tool). Resolving them ourselves, rather than through QOpenGLFunctions, is what lets the
// same drawing run where Qt can make no context.

#include <QtGui/qopengl.h>

#include <functional>
#include <string>

namespace vendrimoor {

// The list of functions: return type, name, parameters.
#define VENDRIMOOR_GL_FUNCTIONS(X)                                                              \
  X(void, ActiveTexture, (GLenum texture))                                                     \
  X(void, AttachShader, (GLuint program, GLuint shader))                                       \
  X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name))              \
  X(void, BindBuffer, (GLenum target, GLuint buffer))                                          \
  X(void, BindFramebuffer, (GLenum target, GLuint framebuffer))                                \
  X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer))                              \
  X(void, BindTexture, (GLenum target, GLuint texture))                                        \
  X(void, BlendFuncSeparate,                                                                   \
    (GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha))                          \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))        \
  X(GLenum, CheckFramebufferStatus, (GLenum target))                                           \
  X(void, Clear, (GLbitfield mask))                                                            \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                            \
  X(void, CompileShader, (GLuint shader))                                                      \
  X(GLuint, CreateProgram, ())                                                                 \
  X(GLuint, CreateShader, (GLenum type))                                                       \
  X(void, CullFace, (GLenum mode))                                                             \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                   \
  X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                         \
  X(void, DeleteProgram, (GLuint program))                                                     \
  X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers))                       \
  X(void, DeleteShader, (GLuint shader))                                                       \
  X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                 \
  X(void, DepthFunc, (GLenum func))                                                            \
  X(void, DepthMask, (GLboolean flag))                                                         \
  X(void, Disable, (GLenum cap))                                                               \
  X(void, DisableVertexAttribArray, (GLuint index))                                            \
  X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))        \
  X(void, Enable, (GLenum cap))                                                                \
  X(void, EnableVertexAttribArray, (GLuint index))                                             \
  X(void, Finish, ())                                                                          \
  X(void, FramebufferRenderbuffer,                                                             \
    (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer))        \
  X(void, FramebufferTexture2D,                                                                \
    (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level))         \
  X(void, GenBuffers, (GLsizei n, GLuint* buffers))                                            \
  X(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers))                                  \
  X(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers))                                \
  X(void, GenTextures, (GLsizei n, GLuint* textures))                                          \
  X(GLenum, GetError, ())                                                                      \
  X(void, GetIntegerv, (GLenum pname, GLint* data))                                            \
  X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei* length, GLchar* log))     \
  X(void, GetProgramiv, (GLuint program, GLenum pname, GLint* params))                         \
  X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei* length, GLchar* log))       \
  X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint* params))                           \
  X(const GLubyte*, GetString, (GLenum name))                                                  \
  X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                           \
  X(void, LinkProgram, (GLuint program))                                                       \
  X(void, PixelStorei, (GLenum pname, GLint param))                                            \
  X(void, ReadPixels,                                                                          \
    (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* data))          \
  X(void, RenderbufferStorage, (GLenum target, GLenum format, GLsizei w, GLsizei h))           \
  X(void, ShaderSource,                                                                        \
    (GLuint shader, GLsizei count, const GLchar* const* source, const GLint* length))          \
  X(void, TexImage2D,                                                                          \
    (GLenum target, GLint level, GLint internalformat, GLsizei w, GLsizei h, GLint border,    \
     GLenum format, GLenum type, const void* pixels))                                          \
  X(void, TexParameteri, (GLenum target, GLenum pname, GLint param))                           \
  X(void, Uniform1f, (GLint location, GLfloat v0))                                             \
  X(void, Uniform1i, (GLint location, GLint v0))                                               \
  X(void, Uniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2))                     \
  X(void, UniformMatrix3fv,                                                                    \
    (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))                \
  X(void, UniformMatrix4fv,                                                                    \
    (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))                \
  X(void, UseProgram, (GLuint program))                                                        \
  X(void, VertexAttribPointer,                                                                 \
    (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,              \
     const void* pointer))                                                                     \
  X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))

// Resolves one function of the current context by its name ("glClear"); nullptr when the
// context has none.
using GlResolver = std::function<void*(const char* name)>;

// A plain aggregate of function pointers that keeps no reference to the resolver or the context.
// Once load returns, the resolver is no longer needed, and the struct can be copied like any other
// value. A failed load can leave some pointers set and others null, so the false result, not the
// individual pointers, tells whether the struct is usable.
struct GlFunctions {
// Each entry becomes "ret (QOPENGLF_APIENTRYP name) params = nullptr;". For example, X(void,
// Clear, (GLbitfield mask)) yields a member Clear, a pointer to a function taking a GLbitfield and
// returning void, so callers write functions.Clear(mask). QOPENGLF_APIENTRYP, from qopengl.h,
// supplies the pointer star together with the calling convention OpenGL functions use on the
// platform, so the cast in load matches the real entry point. The GL types named in the parameter
// lists come from the same header.
#define VENDRIMOOR_GL_MEMBER(ret, name, params) ret(QOPENGLF_APIENTRYP name) params = nullptr;
  // The members follow the list's order. The helper macro is undefined right after, so
  // GlFunctions.cpp can define its own expansion of the same list without clashing with it.
  VENDRIMOOR_GL_FUNCTIONS(VENDRIMOOR_GL_MEMBER)
#undef VENDRIMOOR_GL_MEMBER

  // Resolves every function; false, with the first missing name in missing, when the
  // context lacks one (an OpenGL older than 2.0 without framebuffer objects).
  bool load(const GlResolver& resolve, std::string& missing);
};

} // namespace vendrimoor
