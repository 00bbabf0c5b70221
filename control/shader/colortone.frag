#version 440
// Draws every visible texel of the source in one colour, keeping the texel's
// own alpha: icons take the colour of the text they sit beside.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 texel = texture(source, qt_TexCoord0);
    if (texel.a > 0.01) {
        // The colour arrives premultiplied; only its red, green and blue count.
        vec3 rgb = color.a > 0.0 ? color.rgb / color.a : vec3(0.0);
        fragColor = vec4(rgb * texel.a, texel.a) * qt_Opacity;
    } else {
        fragColor = vec4(0.0);
    }
}
