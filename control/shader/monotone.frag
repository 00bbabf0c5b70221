#version 440
// Draws every visible texel of the source white on a dark theme and black on
// a light one, keeping the texel's own alpha.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // A flag; int rather than uint because GLSL 1.00 and 1.20 (OpenGL ES 2,
    // OpenGL 2.1) have no unsigned integers.
    int isDark;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 texel = texture(source, qt_TexCoord0);
    if (texel.a >= 0.01) {
        float level = isDark != 0 ? 1.0 : 0.0;
        fragColor = vec4(vec3(level) * texel.a, texel.a) * qt_Opacity;
    } else {
        fragColor = vec4(0.0);
    }
}
