#version 440
// Soft shadow of a rounded box inset by shadowWidth from the item's edges:
// coverage falls from 1 to 0 across a band of twice shadowWidth centred on
// the box's edge, following the signed distance to the rounded box.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 shadowColor;
    float cornerRadius;
    float shadowWidth;
    float width;
    float height;
};

void main()
{
    vec2 size = vec2(width, height);
    vec2 p = qt_TexCoord0 * size;
    vec2 halfBox = (size - 2.0 * shadowWidth) * 0.5;
    vec2 q = abs(p - size * 0.5) - halfBox + vec2(cornerRadius);
    float d = length(max(q, vec2(0.0))) - cornerRadius;
    // smoothstep is undefined for an empty band: a zero width gives a hard edge.
    float coverage = shadowWidth > 0.0 ? 1.0 - smoothstep(-shadowWidth, shadowWidth, d)
                                       : step(d, 0.0);
    // Colours reach the shader premultiplied, so scaling all four channels
    // scales the alpha and keeps the colour.
    fragColor = shadowColor * (coverage * qt_Opacity);
}
