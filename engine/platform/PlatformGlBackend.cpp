/*
 * Draws the engine's vertices and points through OpenGL 3.3 in a context created on the given
 * window, which must outlive that context. CreateDevice sets up the program, samplers and fixed
 * state; CreateBuffers must follow before any draw, and Reset and BeginScene keep the viewport at
 * the drawable size. Indexed draws append to stream buffers, while point draws write where the
 * caller says. The last transform, sampler and texture are remembered to skip or restore GL state,
 * so they must change only through the setters. While context_ is null, drawing and state calls do
 * no GL work.
 */
#include "engine/platform/PlatformGlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

#include "engine/platform/PlatformWindow.h"

namespace ZAR {
namespace {

// The size clamp uses the driver's range, which CreateDevice uploads once. Vertices without a size
// attribute read the constant set there.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in float aPointSize;
uniform mat4 uTransform;
uniform vec2 uPointSizeRange;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    gl_PointSize = clamp(aPointSize, uPointSizeRange.x, uPointSizeRange.y);
    vColor = aColor;
    vTexCoord = aTexCoord;
}
)";

// The texel multiplies the vertex colour, so opaque white shows the texture as it is.
// gl_PointCoord has a meaning only for points, so uPointSprite must be off for textured lines and
// triangles.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uPointSprite;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uTextured) color *= texture(uTexture, uPointSprite ? gl_PointCoord : vTexCoord);
    fragColor = color;
}
)";

// The stream buffers hold this many full batches before they are orphaned.
constexpr GLsizeiptr kStreamBatches = 4;

// These numbers must match the layout locations in kVertexShader.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2, kPointSize = 3 };

// Returns 0 on failure with the log in error; the shader is deleted by then, so the caller has
// nothing to free.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLenum GlMode(RenderBackend::Primitive primitive) {
    switch (primitive) {
        case RenderBackend::Primitive::kLines:
            return GL_LINES;
        case RenderBackend::Primitive::kTriangles:
            return GL_TRIANGLES;
        default:
            return GL_POINTS;
    }
}

// Maps the three filters and two wrap flags to 0..11: filter 2 with only wrapU gives 2 * 4 + 2 =
// 10. Creation and binding both use it, so they agree on the order.
int SamplerIndex(RenderBackend::Filter filter, bool wrapU, bool wrapV) {
    return int(filter) * 4 + (wrapU ? 2 : 0) + (wrapV ? 1 : 0);
}

}  // namespace

PlatformGlBackend::PlatformGlBackend(PlatformWindow* window) : window_(window) {}

PlatformGlBackend::~PlatformGlBackend() {
    Release();
}

void PlatformGlBackend::Release() {
    if (!context_) return;
    // The deletes below act on the current context, so ours must be current, and it goes last.
    SDL_GL_MakeCurrent(window_->Handle(), context_);
    ReleaseBuffers();
    glDeleteSamplers(12, samplers_);
    glDeleteProgram(program_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
}

bool PlatformGlBackend::CreateDevice() {
    if (!window_ || !window_->Handle()) {
        error_ = "OpenGL 3.3 is not available: there is no window";
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window_->Handle());
    if (!context) {
        error_ = std::string("OpenGL 3.3 is not available: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_->Handle(), context);
    // Needs a current context. The value is ten times the major version plus the minor, so 3.3
    // reads as 33.
    const int version = epoxy_gl_version();
    if (version < 33 || epoxy_is_desktop_gl() == 0) {
        error_ = "OpenGL 3.3 is not available: the driver gives version " +
                 std::to_string(version / 10) + "." + std::to_string(version % 10);
        // context_ is not set yet, so Release would do nothing here and the context is deleted
        // directly.
        SDL_GL_DeleteContext(context);
        return false;
    }
    context_ = context;
    // A new context knows nothing of earlier uniforms or bindings. Without this, SetTransform
    // could skip the upload of a matrix equal to the last one.
    transformSet_ = false;
    boundTexture_ = 0;
    // Asks for one vertical retrace per swap, so Present may wait for the display.
    SDL_GL_SetSwapInterval(1);
    if (!BuildProgram()) {
        Release();
        return false;
    }
    // The limit may be queried only when one of the extensions is there.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    glGenSamplers(12, samplers_);
    for (int f = 0; f < 3; ++f)
        for (int u = 0; u < 2; ++u)
            for (int v = 0; v < 2; ++v) {
                const GLuint s = samplers_[SamplerIndex(Filter(f), u, v)];
                // Anisotropic starts from linear, so without the extension it behaves as the
                // linear filter. No mipmap filter is used, since textures have a single level.
                const GLint filter = f == int(Filter::kPoint) ? GL_NEAREST : GL_LINEAR;
                glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
                glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
                glSamplerParameteri(s, GL_TEXTURE_WRAP_S, u ? GL_REPEAT : GL_CLAMP_TO_EDGE);
                glSamplerParameteri(s, GL_TEXTURE_WRAP_T, v ? GL_REPEAT : GL_CLAMP_TO_EDGE);
                glSamplerParameteri(s, GL_TEXTURE_WRAP_R, u || v ? GL_REPEAT : GL_CLAMP_TO_EDGE);
                if (f == int(Filter::kAnisotropic) && maxAnisotropy_ > 1.0f)
                    glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy_);
            }
    // 0 names no sampler object, so the next call is sure to bind even if a name from an earlier
    // context has the same number.
    boundSampler_ = 0;
    BindSampler();
    // These values stand if the query writes nothing.
    GLfloat range[2] = {1.0f, 64.0f};
    glGetFloatv(GL_POINT_SIZE_RANGE, range);
    // Uniform calls go to the program in use, which BuildProgram has just made current. The lower
    // limit is raised to at least one pixel.
    glUniform2f(glGetUniformLocation(program_, "uPointSizeRange"),
                range[0] < 1.0f ? 1.0f : range[0], range[1]);
    // Unit 0 is also where BindTexture and BindSampler bind.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    // Without this GL ignores the shader's gl_PointSize.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glDisable(GL_CULL_FACE);
    // Equal depth passes, so a later draw in the same plane shows over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Attributes a layout lacks read these constants: size 1 for vertices, (0, 0) for points.
    glVertexAttrib1f(kPointSize, 1.0f);
    glVertexAttrib2f(kTexCoord, 0.0f, 0.0f);
    return true;
}

bool PlatformGlBackend::BuildProgram() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error_);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error_);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion and lives as long as the program needs it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error_ = "the shader does not link";
        // program_ still holds the failed program; CreateDevice calls Release, which deletes it.
        return false;
    }
    glUseProgram(program_);
    transformLocation_ = glGetUniformLocation(program_, "uTransform");
    texturedLocation_ = glGetUniformLocation(program_, "uTextured");
    pointSpriteLocation_ = glGetUniformLocation(program_, "uPointSprite");
    return true;
}

bool PlatformGlBackend::Reset(int outputWidth, int outputHeight) {
    if (!context_) return false;
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    // The drawable may have more pixels than the window's nominal size on dense displays, so the
    // size passed in serves only when the drawable reports none.
    viewportWidth_ = width > 0 ? width : outputWidth;
    viewportHeight_ = height > 0 ? height : outputHeight;
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    return true;
}

bool PlatformGlBackend::CreateBuffers(int vertexCapacity, int indexCapacity, int pointCapacity) {
    if (!context_) return false;
    // Lets a second call change the capacities without leaking the first set.
    ReleaseBuffers();
    vertexCapacity_ = vertexCapacity;
    indexCapacity_ = indexCapacity;
    pointCapacity_ = pointCapacity;

    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the index buffer binding and the attribute layout made while it is
    // bound, so the order of these calls matters.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Room for four full batches: a capacity of 1000 vertices takes 1000 * 4 * 36 = 144000 bytes.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity) * kStreamBatches * sizeof(ZS_VERTEX),
                 nullptr, GL_STREAM_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(indexCapacity) * kStreamBatches * sizeof(uint16_t), nullptr,
                 GL_STREAM_DRAW);
    // Both cursors count bytes, not elements.
    vertexCursor_ = indexCursor_ = 0;
    const GLsizei stride = sizeof(ZS_VERTEX);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ZS_VERTEX, x));
    glEnableVertexAttribArray(kColor);
    // On a little-endian machine an ARGB value lies in memory as B, G, R, A, which is the order
    // GL_BGRA reads. GL_TRUE maps 0..255 to 0..1.
    glVertexAttribPointer(kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(ZS_VERTEX, color));
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ZS_VERTEX, u));

    glGenVertexArrays(1, &pointArray_);
    glBindVertexArray(pointArray_);
    glGenBuffers(1, &pointBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    // A single capacity and no cursor: DrawPointBlock gets its position from the caller.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pointCapacity) * sizeof(ZS_POINT_VERTEX), nullptr,
                 GL_STREAM_DRAW);
    const GLsizei pointStride = sizeof(ZS_POINT_VERTEX);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, pointStride,
                          (void*)offsetof(ZS_POINT_VERTEX, x));
    glEnableVertexAttribArray(kPointSize);
    glVertexAttribPointer(kPointSize, 1, GL_FLOAT, GL_FALSE, pointStride,
                          (void*)offsetof(ZS_POINT_VERTEX, size));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, pointStride,
                          (void*)offsetof(ZS_POINT_VERTEX, color));
    // Unbound so that later index buffer binds cannot change the array's record.
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

void PlatformGlBackend::ReleaseBuffers() {
    if (!context_) return;
    const GLuint buffers[3] = {vertexBuffer_, indexBuffer_, pointBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[2] = {vertexArray_, pointArray_};
    glDeleteVertexArrays(2, arrays);
    // GL ignores the name 0 in deletes, so a repeated call does no harm.
    vertexBuffer_ = indexBuffer_ = pointBuffer_ = 0;
    vertexArray_ = pointArray_ = 0;
}

bool PlatformGlBackend::BeginScene() {
    if (!context_) return false;
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    // Follows a resize between two calls of Reset; a drawable without area keeps the last
    // viewport.
    if (width > 0 && height > 0 && (width != viewportWidth_ || height != viewportHeight_)) {
        viewportWidth_ = width;
        viewportHeight_ = height;
        glViewport(0, 0, width, height);
    }
    glUseProgram(program_);
    return true;
}

bool PlatformGlBackend::Clear(uint32_t argb) {
    if (!context_) return false;
    // 0x80ff0000 gives red 1, green and blue 0 and alpha 128 / 255, about 0.5.
    glClearColor(float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f,
                 float(argb & 0xff) / 255.0f, float(argb >> 24) / 255.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    // The depth clear obeys the depth mask, so with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void PlatformGlBackend::Present() {
    if (context_) SDL_GL_SwapWindow(window_->Handle());
}

void PlatformGlBackend::SetBlending(bool on) {
    if (!context_) return;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
}

void PlatformGlBackend::SetAdditive(bool on) {
    if (!context_) return;
    additive_ = on;
    // Additive adds the source times its alpha to what is there, so it can only brighten. Neither
    // mode shows until SetBlending turns blending on.
    glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void PlatformGlBackend::SetDepthTest(bool on) {
    if (!context_) return;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
}

void PlatformGlBackend::SetFilter(Filter filter) {
    filter_ = filter;
    // Without a device the choice is only stored, and CreateDevice applies it through its own
    // BindSampler call.
    BindSampler();
}

void PlatformGlBackend::SetAddressing(bool wrapU, bool wrapV) {
    wrapU_ = wrapU;
    wrapV_ = wrapV;
    BindSampler();
}

void PlatformGlBackend::BindSampler() {
    if (!context_) return;
    const GLuint sampler = samplers_[SamplerIndex(filter_, wrapU_, wrapV_)];
    if (sampler == boundSampler_) return;
    glBindSampler(0, sampler);
    boundSampler_ = sampler;
}

void PlatformGlBackend::SetPointSprites(bool on) {
    if (context_) glUniform1i(pointSpriteLocation_, on ? 1 : 0);
}

void PlatformGlBackend::SetAntialias(bool on) {
    if (!context_) return;
    on ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
    // Line smoothing works through alpha, so it shows only while blending is on.
    on ? glEnable(GL_LINE_SMOOTH) : glDisable(GL_LINE_SMOOTH);
}

void PlatformGlBackend::SetTransform(const ZS_MATRIX4& transform) {
    if (!context_) return;
    // Compares bytes, so 0 and -0 count as different; that costs one needless upload and nothing
    // else.
    if (transformSet_ && std::memcmp(&transform_, &transform, sizeof transform) == 0) return;
    transform_ = transform;
    transformSet_ = true;
    // The depth change goes on the right, after the projection. transform_ keeps the matrix as
    // passed in, so the comparison above is like with like.
    const ZS_MATRIX4 gl = ZS_MATRIX4::Product(transform, ZS_MATRIX4::DepthToGl());
    // Row-major rows read as GL columns: the shader's uTransform * v is the row vector v * M.
    glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, &gl.m[0][0]);
}

void PlatformGlBackend::BindTexture(uint32_t handle) {
    if (!context_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, handle);
    // UploadTexture binds its new texture for a moment and uses this to put the old one back.
    boundTexture_ = handle;
    // Handle 0 turns sampling off, and the vertex colour is drawn alone.
    glUniform1i(texturedLocation_, handle != 0 ? 1 : 0);
}

// Appends to a stream buffer without waiting for draws that still read it; when the data
// does not fit behind them the buffer is orphaned and writing starts again at 0.
static GLintptr StreamWrite(GLenum target, GLintptr& cursor, GLsizeiptr size, GLsizeiptr bytes,
                            const void* data) {
    // Unsynchronised mapping makes the driver skip its wait for pending draws. That holds only
    // because bytes past the cursor have not been written since the buffer was last orphaned.
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    // With size 144000 and cursor 126000, a write of 36000 would end at 162000, so it starts at 0
    // instead.
    if (cursor + bytes > size) {
        cursor = 0;
        // Pending draws keep the old storage while the write gets fresh storage; without the flag
        // it would overwrite vertices still being read.
        access |= GL_MAP_INVALIDATE_BUFFER_BIT;
    }
    const GLintptr offset = cursor;
    void* target_memory = glMapBufferRange(target, offset, bytes, access);
    if (target_memory) {
        std::memcpy(target_memory, data, size_t(bytes));
        glUnmapBuffer(target);
    } else {
        // The slower way when mapping fails; the offset is the same, so the draw is not affected.
        glBufferSubData(target, offset, bytes, data);
    }
    cursor += bytes;
    return offset;
}

void PlatformGlBackend::DrawIndexed(Primitive primitive, const ZS_VERTEX* vertices, int vertexCount,
                                    const uint16_t* indices, int indexCount, int primitiveCount) {
    // A batch within these capacities takes at most a quarter of each buffer. Larger ones are
    // dropped whole.
    if (!context_ || vertexCount > vertexCapacity_ || indexCount > indexCapacity_) return;
    // Also brings back the index buffer recorded in the array, which the second StreamWrite fills.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizeiptr stride = sizeof(ZS_VERTEX);
    // Whole vertices: the cursor stays a multiple of the stride for the base vertex.
    const GLintptr vertexOffset = StreamWrite(GL_ARRAY_BUFFER, vertexCursor_,
                                              GLsizeiptr(vertexCapacity_) * kStreamBatches * stride,
                                              GLsizeiptr(vertexCount) * stride, vertices);
    const GLintptr indexOffset =
        StreamWrite(GL_ELEMENT_ARRAY_BUFFER, indexCursor_,
                    GLsizeiptr(indexCapacity_) * kStreamBatches * GLsizeiptr(sizeof(uint16_t)),
                    GLsizeiptr(indexCount) * GLsizeiptr(sizeof(uint16_t)), indices);
    // The base vertex is added to each index, so 16-bit indices stay relative to their own batch:
    // at byte 72000 the base is 72000 / 36 = 2000, and index 5 reads vertex 2005.
    glDrawElementsBaseVertex(GlMode(primitive), indexCount, GL_UNSIGNED_SHORT,
                             reinterpret_cast<void*>(indexOffset), GLint(vertexOffset / stride));
    ++drawCalls;
}

void PlatformGlBackend::DrawPointBlock(const ZS_POINT_VERTEX* points, int count, int ringPosition,
                                       bool discard) {
    // ringPosition counts points, not bytes, and the block must end within the buffer, as it is
    // not wrapped.
    if (!context_ || ringPosition < 0 || ringPosition + count > pointCapacity_) return;
    glBindVertexArray(pointArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    // New storage for the whole ring, so pending draws keep the old points. Everything written
    // earlier is lost to later draws.
    if (discard)
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pointCapacity_) * sizeof(ZS_POINT_VERTEX), nullptr,
                     GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(ringPosition) * sizeof(ZS_POINT_VERTEX),
                    GLsizeiptr(count) * sizeof(ZS_POINT_VERTEX), points);
    glDrawArrays(GL_POINTS, ringPosition, count);
    ++drawCalls;
}

uint32_t PlatformGlBackend::UploadTexture(int width, int height, const uint8_t* rgba) {
    if (!context_) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are taken as tightly packed, with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Tells GL that level 0 is the only one, so the texture is complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Puts back the texture of the running draws, so that boundTexture_ still matches GL.
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

void PlatformGlBackend::DeleteTexture(uint32_t handle) {
    if (!context_ || handle == 0) return;
    const GLuint texture = handle;
    glDeleteTextures(1, &texture);
    // GL drops a deleted texture from its binding by itself; the record follows, or UploadTexture
    // would bind a dead name.
    if (boundTexture_ == handle) boundTexture_ = 0;
}

bool PlatformGlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!context_) return false;
    width = viewportWidth_;
    height = viewportHeight_;
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    // The back buffer is undefined after a swap, so read the picture before Present.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    // The rows are turned over so that the first is the top one: with height 3, output row 0 comes
    // from raw row 2.
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)  // GL's rows start at the bottom
        std::memcpy(rgba.data() + size_t(y) * row, raw.data() + size_t(height - 1 - y) * row, row);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace ZAR
